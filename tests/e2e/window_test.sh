#!/usr/bin/env bash
# The real window under a virtual X server with a small screen (1024x768)
# and a window manager:
# - windows larger than the screen (/g 2000, a 41-row report) open shrunk
#   and completely on the screen, title bar and borders included;
# - a small graph opens at twice its size, pixel for pixel twice the
#   picture of polyvista-snapshot; keys and wheel notches redraw it as the
#   snapshot tool's keys do (a notch up as "-", a notch down as "+"); resized to its own size and back to exactly
#   twice, and after a key typed while maximised, it shows the same
#   pictures;
# - the close button of the window manager (WM_DELETE_WINDOW) ends the
#   program with exit code 0, with nothing on standard output or the error
#   stream.
# Usage: window_test.sh POLYVISTA POLYVISTA_SNAPSHOT [LAUNCHER]
# LAUNCHER runs POLYVISTA when it is built for another system: Wine's
# loader for polyvista.exe, whose window is checked the same way.
set -euo pipefail

polyvista=$1
snapshot=$2
launcher=(${3:+"$3"})
screen_width=1024
screen_height=768

source "$(dirname "$0")/xvfb_session.sh"

window=""
# Starts polyvista with the arguments given and waits for its window.
start() {
  # In a sanitizer build the leak check stays off for the real window only:
  # the display libraries that SDL loads (D-Bus, the X client libraries)
  # keep and unload memory of their own that no program can free. The
  # window code itself is leak-checked by the unit tests on the memory
  # backend.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "${launcher[@]}" "$polyvista" "$@" >"$work/stdout" 2>"$work/stderr" &
  app=$!
  # Up to 30 s: a program under Wine starts slower. A search that meets a
  # window just being destroyed fails, and is repeated.
  window=""
  for _ in 1 2 3; do
    waitFor findWindow && break
  done
  [ -n "$window" ] || fail "no window named polyvista appeared for $*"
}

findWindow() {
  window=$(xdotool search --onlyvisible --name '^polyvista$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

# Closes the window through the window manager and expects exit code 0.
closeAndCheck() {
  wmctrl -c polyvista
  local status=0
  timeout 10 tail --pid="$app" -f /dev/null || fail "polyvista did not end after the close request"
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || fail "exit code $status after the close request"
  [ ! -s "$work/stdout" ] || fail "text reached standard output while the window was open"
  [ ! -s "$work/stderr" ] || fail "polyvista wrote to the error stream: $(cat "$work/stderr")"
}

# The inner size of the window, as "WIDTHxHEIGHT".
innerSize() {
  xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# True when the window with its decorations lies on the screen, once the
# window manager has placed it.
onScreen() {
  local x y w h left right top bottom
  read -r x y w h < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
         /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}')
  IFS=', ' read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed 's/.*= //')
  [ -n "$bottom" ] || return 1
  geometry="${w}x${h} at ($x, $y), borders $left $right $top $bottom"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + w + right)) -le "$screen_width" ] && [ $((y + h + bottom)) -le "$screen_height" ]
}

# Waits until the window's pixels equal expected.png of the snapshot tool,
# scaled by whole factor (each pixel a factor x factor block).
matchesAt() {
  local factor=$1
  import -window "$window" "$work/actual.png" 2>/dev/null || return 1
  differing=$(compare -metric AE "$work/expected-$factor.png" "$work/actual.png" null: 2>&1) || true
  [ "$differing" = "0" ]
}
expectFrame() {
  local what=$1 keys=$2 factor=$3
  shift 3
  "$snapshot" "$work/expected.png" "$keys" "$@" >/dev/null || fail "polyvista-snapshot failed"
  convert "$work/expected.png" -sample "$((factor * 100))%" "$work/expected-$factor.png"
  waitFor matchesAt "$factor" ||
    fail "$what: the window ($(innerSize)) differs from the snapshot at factor $factor in ${differing:-all} pixels"
}

# Windows larger than the screen open shrunk, fully visible.
degree15=(1 0 -140 0 7462 0 -191620 0 2475473 0 -15291640 0 38402064 0 -25401600 0)
for args in "1 0 -4 /g 2000" "${degree15[*]}"; do
  # shellcheck disable=SC2086
  start $args
  geometry=""
  waitFor onScreen || fail "polyvista $args: the window is not fully on the screen: $geometry"
  closeAndCheck
done

# A 200-pixel graph: 200x256, which opens at twice its size on this screen.
args=(1 0 -4 /g 200)
start "${args[@]}"
[ "$(innerSize)" = "400x512" ] || fail "the small window opened at $(innerSize), not at 400x512"
expectFrame "first frame" "" 2 "${args[@]}"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool type --delay 0 "+"
expectFrame "key +" "+" 2 "${args[@]}"
# The wheel zooms as graphing tools do: a notch away from the user (up,
# button 4) narrows the range like "-", a notch towards the user widens it.
xdotool mousemove --window "$window" 100 100 click 4
expectFrame "wheel up" "+-" 2 "${args[@]}"
xdotool click 5
expectFrame "wheel down" "+-+" 2 "${args[@]}"
xdotool windowsize --sync "$window" 200 256
expectFrame "resized to factor 1" "+-+" 1 "${args[@]}"
xdotool windowsize --sync "$window" 400 512
expectFrame "resized to factor 2" "+-+" 2 "${args[@]}"
# Maximised, the picture is scaled between whole factors; a key redraws it
# there, and the restored window shows the new frame at factor 2 again.
# Maximised: larger than before and no longer changing; its picture then.
maximised() {
  local size
  size=$(innerSize)
  [ "$size" != "400x512" ] && sleep 0.2 && [ "$(innerSize)" = "$size" ] &&
    import -window "$window" "$work/before.png" 2>/dev/null
}
changed() {
  import -window "$window" "$work/after.png" 2>/dev/null || return 1
  [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != "0" ]
}
wmctrl -r polyvista -b add,maximized_vert,maximized_horz
waitFor maximised || fail "the window did not maximise"
xdotool type --delay 0 "+"
waitFor changed || fail "key + did not redraw the maximised window"
wmctrl -r polyvista -b remove,maximized_vert,maximized_horz
expectFrame "key + while maximised, restored" "+-++" 2 "${args[@]}"
closeAndCheck
echo "PASS: windows fit the screen, scale, zoom with keys and wheel, and close with exit code 0"
