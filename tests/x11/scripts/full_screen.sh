#!/usr/bin/env bash
# /s covers the screen with the moving scene while it holds the running state; a second /s then
# shows nothing. Neither a held key's repeats, nor 1-pixel moves, nor the wheel end it; the
# ending input given as the argument does, with status 0 and the running state given back.
# SIGTERM ends it too, even while it is still loading (when it drops the events pending then).
#   full_screen.sh key|left-click|right-click|middle-click|move|no-shared-memory|sigterm-at-start
source "$(dirname "$0")/session.sh"
ending=$1

if [ "$ending" = no-shared-memory ]; then
  start_xvfb -extension MIT-SHM
else
  start_xvfb
fi

if [ "$ending" = sigterm-at-start ]; then
  start_in_background saver "$GLIMMERFALL" /s
  sleep 0.2
  kill -TERM "$saver"
  expect_exit "$saver" 10 "SIGTERM while starting"
  flock -n "$running_lock" true || fail "the running state was left behind"
  echo "PASS: /s ends on SIGTERM while starting"
  exit 0
fi

# A key held down before the run begins reaches it only as repeats.
start_in_background holder "$KEY_HOLDER" a >"$work/held"
wait_for 10 test -s "$work/held" || fail "the key was not held"
start_in_background saver "$GLIMMERFALL" /s
wait_for 30 shows_scene root || fail "the scene did not cover the screen"
expect_animation root
flock -n "$running_lock" true && fail "the running state is not held during the run"

start_in_background second "$GLIMMERFALL" /s
expect_exit "$second" 10 "a second /s while one runs"

sleep 1  # the server repeats the key some 25 times a second
expect_running "$saver" "a held key's repeats"
kill "$holder"
expect_running "$saver" "a key release"

xdotool mousemove 500 500
for step in 1 2 3 4 5; do
  xdotool mousemove $((500 + step)) $((500 + step))
  sleep 0.05
done
expect_running "$saver" "moves of 1 pixel"
xdotool click 4 click 5
expect_running "$saver" "the wheel"

case "$ending" in
  key | no-shared-memory) xdotool key b ;;
  left-click) xdotool click 1 ;;
  right-click) xdotool click 3 ;;
  middle-click) xdotool click 2 ;;
  move) xdotool mousemove 507 505 ;;
  *) fail "unknown ending $ending" ;;
esac
expect_exit "$saver" 10 "$ending"
flock -n "$running_lock" true || fail "the running state was left behind"
echo "PASS: /s ends on $ending"
