# shellcheck shell=bash
# Shared by the scripts (sourced, never run): the repository root, the
# static FLINT and Arb that every build links, and the one way a script
# configures its build directory. Every script owns its build directory
# (docs/testing.md); build/ belongs to the developer and no script touches it.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

# The one place that decides the FLINT option: every configured build links
# the static FLINT and Arb that scripts/build-flint.sh builds and caches here.
flint_dir=$root/build-flint
flint_option=-DPOLYVISTA_FLINT_DIR=$flint_dir

# build_flint: builds the static FLINT and Arb into $flint_dir; returns at
# once when they are built already. Needed before linking polyvista-exact.
build_flint() {
  "$root/scripts/build-flint.sh" "$flint_dir"
}

# fetch_debian_sources DIR SOURCE=VERSION...: downloads these source
# packages into DIR through apt, from the Debian archive this machine
# already uses (the entries signed with Debian's archive key), each file
# checked against the signed index; the machine's own apt state stays
# untouched. Unpack them with dpkg-source, which applies Debian's patches.
fetch_debian_sources() {
  local dir=$1
  shift
  local apt_dir=$dir/apt f
  mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  for f in $(grep -l '^Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
    /etc/apt/sources.list.d/*.sources); do
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources/$(basename "$f")"
  done
  local apt_options=(-o Dir::Etc::SourceList=/dev/null -o APT::Sandbox::User=root
    -o "Dir::Etc::SourceParts=$apt_dir/sources" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache" -qq)
  apt-get "${apt_options[@]}" update
  (cd "$dir" && apt-get "${apt_options[@]}" source --download-only "$@" </dev/null)
}

# configure DIR CMAKE_ARG...: configures DIR with exactly these arguments
# and the FLINT option.
configure() {
  local dir=$1
  shift
  configure_without_flint "$dir" "$flint_option" "$@"
}

# Native builds compile through ccache where it is installed. The stages
# build the same programs in several directories (the Linux programs that
# build-wine/, build-arm64-host/ and build-web-native/ compare the cross-built
# ones with are the release stage's sources with the same flags), and the
# cache compiles each object once. Paths are hashed relative to the
# repository, so that the build directory does not matter.
# The cache lives in the build tree, beside the build directories, so that
# it needs no home folder and goes away with them.
export CCACHE_BASEDIR=$root CCACHE_DIR=${CCACHE_DIR:-$root/build-ccache}
compiler_cache() {
  command -v ccache >/dev/null || return 0
  case " $* " in
    *CMAKE_TOOLCHAIN_FILE*) return 0 ;;  # a cross build compiles its own sources once
  esac
  echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
}

# configure_without_flint DIR CMAKE_ARG...: configures DIR with exactly these
# arguments (and the compiler cache), for a build that has no certified
# program (the Windows cross build). A directory last configured with other
# arguments starts from a fresh cache, so that no option of an earlier run
# stays behind in it.
configure_without_flint() {
  local dir=$1
  shift
  # shellcheck disable=SC2046 # the cache options are two words or none
  set -- "$@" $(compiler_cache "$@")
  local record=$dir/configured-with fresh=()
  if [ "$(cat "$record" 2>/dev/null)" != "$*" ]; then
    fresh=(--fresh)
  fi
  rm -f "$record"
  cmake "${fresh[@]}" -S "$root" -B "$dir" "$@"
  echo "$*" >"$record"
}

# run_ctest DIR CTEST_ARG...: runs the tests of DIR; a run without a test fails.
run_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --no-tests=error --output-on-failure -j"$jobs" "$@"
}
