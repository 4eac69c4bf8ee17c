#!/usr/bin/env bash
# /s covers the screen with the moving scene while it holds the running state, without mapping
# GTK; a second /s then shows nothing. Neither a held key's repeats (nor its release), nor 1-pixel
# moves, nor the wheel end it; the ending input given as the argument does, with status 0 and the
# running state given back.
# SIGTERM ends it too, even while it is still loading (when it drops the events pending then), and
# SIGHUP (the terminal or session closing) ends it the same clean way. F5
# ends it after handing the product page to xdg-open as one argument (a stand-in on the PATH).
# When the X server goes away under it, it ends with status 0 all the same.
#   full_screen.sh key|f5|left-click|right-click|middle-click|move|no-shared-memory|sigterm-at-start|
#                  sighup|server-gone
source "$(dirname "$0")/session.sh"
ending=$1

if [ "$ending" = no-shared-memory ]; then
  start_xvfb -extension MIT-SHM
else
  start_xvfb
fi

# catches_termination PID: the program has taken SIGTERM over (before that it would just die of it).
# Until the exec the process is this shell's child, whose own handler must not count.
catches_termination() {
  local caught
  [ "$(readlink "/proc/$1/exe")" = "$(readlink -f "$GLIMMERFALL")" ] || return 1
  caught=$(sed -n 's/^SigCgt:\t*//p' "/proc/$1/status")
  (((0x$caught >> 14) & 1))
}

if [ "$ending" = sigterm-at-start ]; then
  start_in_background saver "$GLIMMERFALL" /s
  wait_for 10 catches_termination "$saver" || fail "SIGTERM was never taken over"
  kill -TERM "$saver"
  expect_exit "$saver" 10 "SIGTERM while starting"
  flock -n "$running_lock" true || fail "the running state was left behind"
  echo "PASS: /s ends on SIGTERM while starting"
  exit 0
fi

if [ "$ending" = sighup ]; then
  start_in_background saver "$GLIMMERFALL" /s
  wait_for 30 shows_scene root || fail "the scene did not cover the screen"
  kill -HUP "$saver"
  expect_exit "$saver" 10 "SIGHUP"
  flock -n "$running_lock" true || fail "the running state was left behind"
  echo "PASS: /s ends on SIGHUP as on SIGTERM"
  exit 0
fi

if [ "$ending" = server-gone ]; then
  start_in_background saver "$GLIMMERFALL" /s
  wait_for 30 shows_scene root || fail "the scene did not cover the screen"
  kill "${started_pids[0]}"  # the X server
  expect_exit "$saver" 10 "the X server went away"
  flock -n "$running_lock" true || fail "the running state was left behind"
  echo "PASS: /s ends when the X server goes away"
  exit 0
fi

mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<'STAND_IN'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$(dirname "$0")/opened"
STAND_IN
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# A key held down before the run begins reaches it only as repeats.
start_in_background holder "$KEY_HOLDER" a >"$work/held"
wait_for 10 test -s "$work/held" || fail "the key was not held"
start_in_background saver "$GLIMMERFALL" /s
wait_for 30 shows_scene root || fail "the scene did not cover the screen"
expect_animation root
! grep -q libgtk-3 "/proc/$saver/maps" || fail "/s mapped GTK, which only the dialog needs"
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
  # The key that was held at the start: once released, its next press is a real one.
  key) xdotool key a ;;
  no-shared-memory) xdotool key b ;;
  f5) xdotool key F5 ;;
  left-click) xdotool click 1 ;;
  right-click) xdotool click 3 ;;
  middle-click) xdotool click 2 ;;
  move) xdotool mousemove 507 505 ;;
  *) fail "unknown ending $ending" ;;
esac
expect_exit "$saver" 30 "$ending"
flock -n "$running_lock" true || fail "the running state was left behind"
if [ "$ending" = f5 ]; then
  wait_for 5 test -s "$work/bin/opened" || fail "F5 did not open the product page"
  [ "$(head -n1 "$work/bin/opened")" = 1 ] || fail "xdg-open got $(head -n1 "$work/bin/opened") arguments"
  grep -q '^https\?://' "$work/bin/opened" || fail "xdg-open got no web address"
else
  [ ! -e "$work/bin/opened" ] || fail "the product page was opened without F5"
fi
echo "PASS: /s ends on $ending"
