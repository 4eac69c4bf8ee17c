#!/usr/bin/env bash
# On a 16-bit (5-6-5) or a 30-bit (10-10-10) screen, /s and /p show the scene: what the screen
# shows is the render tool's photograph at that size, to within what the screen's channels can
# hold, but where the gifts lie.
#   depth.sh 16|30
source "$(dirname "$0")/session.sh"
depth=$1
start_xvfb -screen 0 "800x600x$depth"
[ "$(xdpyinfo | sed -n 's/^  depth of root window: *\([0-9]*\) planes/\1/p')" = "$depth" ] ||
  fail "Xvfb did not give a $depth-bit screen"

# matches WINDOW WIDTH HEIGHT: at least 90 % of the window's pixels lie within 5 % of the render
# tool's photograph at that size (a 5-bit channel is off by at most 8 of 255); the gifts cover the
# rest.
matches() {
  "$RENDER" --size "$2x$3" --gifts 0 --frames 1 --out "$work/reference.png" >/dev/null
  "$PROBE" ppm "$1" >"$work/shown.ppm"
  local differing
  differing=$(compare -metric AE -fuzz 5% "$work/shown.ppm" "$work/reference.png" null: 2>&1) || true
  awk -v d="$differing" -v total=$(($2 * $3)) 'BEGIN { exit !(d + 0 <= total / 10) }'
}

start_in_background saver "$GLIMMERFALL" /s
wait_for 30 shows_scene root || fail "/s did not cover the $depth-bit screen"
wait_for 10 matches root 800 600 || fail "/s shows something else than the scene"
expect_animation root
xdotool key b
expect_exit "$saver" 30 "a key"

start_host host 300 200
start_in_background preview "$GLIMMERFALL" /p "$host"
wait_for 30 shows_scene "$host" || fail "/p did not cover its host on the $depth-bit screen"
wait_for 10 matches "$host" 300 200 || fail "/p shows something else than the scene"
kill "$host_pid"
expect_exit "$preview" 5 "the host was destroyed"
echo "PASS: /s and /p show the scene on a $depth-bit screen"
