# The session a window test runs in, sourced by the test scripts: on first
# start it checks the X tools and starts the script again under xvfb-run
# with a screen of screen_width x screen_height (default 1024x768); there it
# provides a scratch folder $work, the cleanup of $work, of the program
# whose process id the script keeps in $app and of the window manager,
# fail MESSAGE, waitFor COMMAND..., and a running openbox.

if [ -z "${POLYVISTA_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run openbox xdotool wmctrl xwininfo xprop import compare convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (packages xvfb, openbox, xdotool, wmctrl, x11-utils, imagemagick)"
      exit 77
    fi
  done
  export POLYVISTA_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 ${screen_width:-1024}x${screen_height:-768}x24" "$0" "$@"
fi

work=$(mktemp -d)
wm=""
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Up to 10 s for a condition, checked every 0.1 s.
waitFor() {
  for _ in $(seq 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

openbox >"$work/openbox.log" 2>&1 &
wm=$!
waitFor wmctrl -m >/dev/null 2>&1 || fail "the window manager did not start"
