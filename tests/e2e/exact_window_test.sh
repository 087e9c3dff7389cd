#!/usr/bin/env bash
# polyvista-exact's real window under a virtual X server (1024x768) with a
# window manager, against polyvista-snapshot --exact:
# - a 200-pixel graph of x^4 - 2x^2 opens at twice its size, pixel for
#   pixel twice the snapshot's picture, with its seven points marked;
# - a typed "+" and a wheel notch up ("-") redraw it as the snapshot's keys
#   do;
# - the mouse moved onto the marker of the inflection point shows the
#   snapshot's readout for that pixel (--mouse), again pixel for pixel;
# - the close button ends the program with exit code 0, the whole report
#   on standard output and nothing on the error stream.
# Usage: exact_window_test.sh POLYVISTA_EXACT POLYVISTA_SNAPSHOT
set -euo pipefail

exact=$1
snapshot=$2

source "$(dirname "$0")/xvfb_session.sh"

# The pointer in the screen's corner, away from where the window opens.
xdotool mousemove 0 0

window=""
findWindow() {
  window=$(xdotool search --onlyvisible --name '^polyvista-exact$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

# x^4 - 2x^2 on a 200-pixel graph: seven point rows, so 200 x 288, shown at
# twice its size. R = 3: the inflection point at -0.577 is marked at
# picture pixel (81, 206).
args=(1 0 -2 0 0 /g 200)
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$exact" "${args[@]}" >"$work/stdout" 2>"$work/stderr" &
app=$!
waitFor findWindow || fail "no window named polyvista-exact appeared"

# Waits until the window's pixels equal the snapshot's picture for the
# same keys (and mouse), each pixel a 2 x 2 block.
matches() {
  import -window "$window" "$work/actual.png" 2>/dev/null || return 1
  differing=$(compare -metric AE "$work/expected-2.png" "$work/actual.png" null: 2>&1) || true
  [ "$differing" = "0" ]
}
expectFrame() {
  local what=$1 keys=$2
  shift 2
  "$snapshot" --exact "$@" "$work/expected.png" "$keys" "${args[@]}" >/dev/null ||
    fail "polyvista-snapshot --exact failed"
  convert "$work/expected.png" -sample 200% "$work/expected-2.png"
  waitFor matches || fail "$what: the window differs from the snapshot in ${differing:-all} pixels"
}

expectFrame "first frame" ""
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool type --delay 0 "+"
expectFrame "key +" "+"
# A notch away from the user zooms in: "-".
xdotool mousemove --window "$window" 20 20 click 4
expectFrame "wheel up" "+-"
# Onto the inflection point's marker: the middle of its 2 x 2 block.
xdotool mousemove --window "$window" 163 413
expectFrame "readout on the inflection point" "+-" --mouse 81,206
# The readout shows the point's line of the report, exact form included.
grep -q ' Wendepunkt  -0.5773502691896258 = -sqrt(3)/3' "$work/stdout" ||
  fail "the report lacks the inflection point: $(cat "$work/stdout")"

wmctrl -c polyvista-exact
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "polyvista-exact did not end after the close request"
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "exit code $status after the close request"
grep -q 'Polynom  x^4' "$work/stdout" || fail "no report on standard output: $(cat "$work/stdout")"
[ ! -s "$work/stderr" ] || fail "polyvista-exact wrote to the error stream: $(cat "$work/stderr")"
echo "PASS: polyvista-exact's window equals its snapshots, keys, wheel and mouse readout included"
