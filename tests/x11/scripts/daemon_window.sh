#!/usr/bin/env bash
# Under the X11 saver daemon the scene is drawn into a window the program does not own, named by
# -window-id or by $XSCREENSAVER_WINDOW with -root. It follows the window's size, input does not
# end it, SIGTERM does (status 0). With -root and no $XSCREENSAVER_WINDOW it draws on the root
# window, which it leaves showing its own background again when SIGTERM, or SIGHUP (the given
# signal), ends it.
#   daemon_window.sh window-id|root|root-window [TERM|HUP]
source "$(dirname "$0")/session.sh"
start_xvfb

if [ "$1" = root-window ]; then
  background=$(look root checksum)
  start_in_background saver env -u XSCREENSAVER_WINDOW "$GLIMMERFALL" -root
  wait_for 30 shows_scene root || fail "the scene did not cover the root window"
  expect_animation root
  signal=${2:-TERM}
  kill -"$signal" "$saver"
  expect_exit "$saver" 10 "SIG$signal"
  [ "$(look root checksum)" = "$background" ] || fail "the last frame stayed on the root window"
  echo "PASS: -root draws on the root window and clears it at the end (SIG$signal)"
  exit 0
fi

start_host host 320 240
case "$1" in
  window-id) start_in_background saver "$GLIMMERFALL" -window-id "$(printf '0x%x' "$host")" ;;
  root) start_in_background saver env XSCREENSAVER_WINDOW="$host" "$GLIMMERFALL" -root ;;
  *) fail "unknown case $1" ;;
esac
wait_for 30 shows_scene "$host" || fail "the scene did not fill the window"
expect_animation "$host"

xdotool mousemove 100 100 click 1 key a
expect_running "$saver" "input over the window"

xdotool windowsize "$host" 400 300
wait_for 10 shows_scene "$host" || fail "the scene did not follow the window to its new size"

kill -TERM "$saver"
expect_exit "$saver" 10 "SIGTERM"
echo "PASS: $1 draws into the daemon's window"
