#!/usr/bin/env bash
# Builds the Debian package from a build directory with CPack, checks its
# contents and control fields, unpacks it into a throw-away root and runs
# every program, manual page and the bash completion from there.
# Usage: packaging/package_test.sh BUILD_DIR VERSION ARCHITECTURE PROGRAM...
# Environment: POLYVISTA_EMULATOR, the program that runs a cross build's
# programs (qemu-aarch64 for arm64).
set -uo pipefail

build_dir=$1
version=$2
architecture=$3
shift 3
# shellcheck disable=SC2206 # the emulator is one word or none
emulator=(${POLYVISTA_EMULATOR:-})
programs=("$@")
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

work=$(mktemp -d /tmp/polyvista-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- Build ------------------------------------------------------------------
if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb="$work/out/polyvista_${version}_${architecture}.deb"
if [ ! -f "$deb" ]; then
  ls "$work/out"
  echo "FAIL: no package named $(basename "$deb")"
  exit 1
fi

# --- Contents -----------------------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
expected_files=()
for program in "${programs[@]}"; do
  expected_files+=("./usr/bin/$program" "./usr/share/man/man1/$program.1.gz"
                   "./usr/share/bash-completion/completions/$program")
done
expected_files+=(./usr/share/doc/polyvista/copyright ./usr/share/doc/polyvista/changelog.gz)
for file in "${expected_files[@]}"; do
  grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
# Nothing outside /usr, and no leftovers of the build tree.
if grep -v '^\./usr/' "$work/contents" | grep -vqx '\./'; then
  fail "files outside /usr: $(grep -v '^\./usr/' "$work/contents" | tr '\n' ' ')"
fi

# --- Control fields -------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = polyvista ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$architecture" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = math ] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
  fail "Maintainer is '$(field Maintainer)'"
[[ "$(field Description)" == *"polynomial"* ]] || fail "Description is '$(field Description)'"
[ "$(field Recommends)" = libsdl2-2.0-0 ] || fail "Recommends is '$(field Recommends)'"
depends=$(field Depends)
# The package names alone, one per line, without their versions.
depends_names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
libraries=(libc6 libstdc++6 libpng16-16)
# FLINT and Arb are dependencies only where they are not linked in. A grep
# at the end of a pipeline reads all its input (no -q): stopping early would
# break the writer's pipe and, with pipefail, fail the pipeline at random.
if readelf -d "$build_dir/bin/polyvista-exact" | grep "NEEDED.*libflint" >/dev/null; then
  libraries+=(libflint17 libflint-arb2)
fi
for library in "${libraries[@]}"; do
  grep -qxF "$library" <<<"$depends_names" || fail "Depends lacks $library: '$depends'"
done
[[ "$depends" == *sdl* ]] && fail "Depends names SDL, which is only recommended: '$depends'"

# --- The programs, run from the unpacked root -------------------------------------
root="$work/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin"
# No display: polyvista must not wait for a key in a window.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${emulator[@]}" "$@"; }

run "$bin/polyvista" 1 0 -4 /n >"$work/report" 2>"$work/err"
status=$?
cmp -s "$work/report" "$source_dir/tests/golden/report_1_0_-4.txt" ||
  fail "polyvista 1 0 -4 /n wrote: $(od -c "$work/report" | head -5)"
[ $status -eq 0 ] && [ ! -s "$work/err" ] || fail "polyvista 1 0 -4 /n: exit $status, $(cat "$work/err")"

run "$bin/polyvista" >"$work/usage" 2>&1
cmp -s "$work/usage" "$source_dir/tests/golden/usage.txt" || fail "polyvista without arguments: $(cat "$work/usage")"

# The tools' usage: on standard output when asked for, on standard error
# (exit code 2) when the arguments are wrong.
run "$bin/polyvista-snapshot" --help >"$work/out.txt" 2>"$work/err"
status=$?
[ $status -eq 0 ] && grep -q '^usage: polyvista-snapshot .*OUT.png KEYS' "$work/out.txt" ||
  fail "polyvista-snapshot --help: exit $status, $(cat "$work/out.txt" "$work/err")"
run "$bin/polyvista-snapshot" >"$work/out.txt" 2>"$work/err"
status=$?
[ $status -eq 2 ] && grep -q '^usage: polyvista-snapshot .*OUT.png KEYS' "$work/err" ||
  fail "polyvista-snapshot without arguments: exit $status, $(cat "$work/out.txt" "$work/err")"
run "$bin/evalexpr" -h >"$work/out.txt" 2>"$work/err" </dev/null
status=$?
[ $status -eq 0 ] && grep -q '^usage: evalexpr' "$work/out.txt" ||
  fail "evalexpr -h: exit $status, $(cat "$work/out.txt" "$work/err")"
run "$bin/evalexpr" 1 >"$work/out.txt" 2>"$work/err" </dev/null
status=$?
[ $status -eq 2 ] && grep -q '^usage: evalexpr' "$work/err" ||
  fail "evalexpr 1: exit $status, $(cat "$work/out.txt" "$work/err")"
run "$bin/polyvista-snapshot" "$work/window.png" "+" 1 0 -4 >/dev/null 2>"$work/err"
status=$?
[ $status -eq 0 ] && [ "$(head -c 8 "$work/window.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "polyvista-snapshot wrote no PNG picture: exit $status, $(cat "$work/err")"

printf '2+3*4\nsqr(-1)\n' | run "$bin/evalexpr" >"$work/out.txt" 2>&1
[ "$(cat "$work/out.txt")" = "$(printf '14\t0\n0\t11')" ] || fail "evalexpr wrote: $(cat "$work/out.txt")"

# polyvista-exact refuses an empty command line with its reasons (exit code 2)
# and reports (x-1)^4 with the audit of the scan.
run "$bin/polyvista-exact" >"$work/out.txt" 2>"$work/err"
status=$?
[ $status -eq 2 ] && grep -q 'polyvista-exact' "$work/err" ||
  fail "polyvista-exact without arguments: exit $status, $(cat "$work/err")"
run "$bin/polyvista-exact" 1 -4 6 -4 1 --audit >"$work/out.txt" 2>"$work/err"
status=$?
cmp -s "$work/out.txt" "$source_dir/tests/golden/exact_report_1_-4_6_-4_1.txt" ||
  fail "polyvista-exact 1 -4 6 -4 1 --audit wrote: $(head -5 "$work/out.txt")"
[ $status -eq 0 ] && [ ! -s "$work/err" ] ||
  fail "polyvista-exact 1 -4 6 -4 1 --audit: exit $status, $(cat "$work/err")"

# --- Notices ---------------------------------------------------------------------
doc="$root/usr/share/doc/polyvista"
[ "$(head -1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in Debian's machine-readable format: $(head -1 "$doc/copyright")"
grep -qx 'Copyright: 2026 Polyvista developers' "$doc/copyright" && grep -qx 'License: Expat' "$doc/copyright" ||
  fail "the copyright file lacks polyvista's own copyright and licence"
# The statically linked libraries, each with the licence it comes under.
if ! ldd "$build_dir/bin/polyvista-exact" | grep libflint >/dev/null; then
  for library in 'FLINT LGPL-2.1+' 'Arb LGPL-2.1+' 'GMP LGPL-3+ or GPL-2+' 'MPFR LGPL-3+'; do
    name=${library%% *}
    grep -A2 "^Files: ${name,,}/\*" "$doc/copyright" | grep -x "License: ${library#* }" >/dev/null ||
      fail "the copyright file lacks $name under ${library#* }"
  done
fi
# Native package: the changelog is changelog.gz, compressed with gzip -9n
# (no name, no time stamp), and its latest entry is this version.
[ "$(head -c 10 "$doc/changelog.gz" | od -An -tx1 | tr -d ' \n')" = 1f8b0800000000000203 ] ||
  fail "changelog.gz is not compressed with gzip -9n"
changelog_version=$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -S Version 2>&1)
[ "$changelog_version" = "$version" ] || fail "the changelog's latest version is '$changelog_version'"
if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
    fail "lintian reports errors: $(cat "$work/lintian")"
fi

# --- Manual pages: no warning from groff or man -------------------------------------
for program in "${programs[@]}"; do
  page="$root/usr/share/man/man1/$program.1.gz"
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns on $program.1: $warnings"
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $program.1: $warnings"
  zcat "$page" | cmp -s - "$source_dir/docs/man/$program.1" || fail "$program.1.gz is not docs/man/$program.1"
done

# --- Bash completion ------------------------------------------------------------------
# Each case: the words of the command line, the last one being completed,
# then "=>" and the offered words.
completion_cases=(
  'polyvista 1 0 -4 / => /i /s /f /w /g /n /1 /2 /3 /?'
  'polyvista 1 0 -4 "" => /i /s /f /w /g /n /1 /2 /3 /?'
  'polyvista 1 0 -4 /I => /I'
  'polyvista 1 0 -4 /g => /g'
  'polyvista 1 0 -4 /S "" => 0.00001'
  'polyvista 1 0 -4 /f "" => 0.0000001'
  'polyvista 1 0 -4 /i "" => -10,10'
  'polyvista 1 0 -4 /G "" => 800'
  'polyvista 1 0 -4 /W "" => 0'
  'polyvista 1 0 -4 /w /i "" => /i /s /f /w /g /n /1 /2 /3 /?'
  'polyvista 1 0 - =>'
  'polyvista -1 3 0 /n 2 =>'
  'polyvista-exact 1 -4 6 -4 1 / => /i /s /f /w /g /n /1 /2 /3 /?'
  'polyvista-exact --j => --json'
  'polyvista-exact --json 1 0 -4 /i "" => -10,10'
  'polyvista-snapshot out.png "" 1 0 -4 /n / => /i /s /f /w /g /n /1 /2 /3 /?'
  'polyvista-snapshot out.png "" =>'
  'polyvista-snapshot --h => --help'
  'polyvista-snapshot --e => --exact'
  'polyvista-snapshot --exact --mouse 1,2 out.png "" 1 0 -4 /n / => /i /s /f /w /g /n /1 /2 /3 /?'
  'evalexpr - => -h --help'
  'evalexpr -h "" =>'
)
completions="$root/usr/share/bash-completion/completions"
for case in "${completion_cases[@]}"; do
  words=${case% =>*}
  expected=${case#*=>}
  expected=${expected# }
  command=${words%% *}
  offered=$(bash --norc --noprofile -c '
    source "$1/$2" || exit 1
    eval "COMP_WORDS=($3)"
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    spec=$(complete -p "$2") || exit 1
    function=${spec#*-F }
    function=${function%% *}
    "$function" "$2" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    echo "${COMPREPLY[*]}"' completion "$completions" "$command" "$words" 2>&1)
  [ "$offered" = "$expected" ] || fail "completion of '$words' offered '$offered', expected '$expected'"
done

if [ $failures -ne 0 ]; then
  echo "$failures package checks failed"
  exit 1
fi
echo "package $(basename "$deb") checked: ${#programs[@]} programs, manual pages, completion"
