#!/usr/bin/env bash
# /p <window> draws the moving scene over the whole client area of a host window made by another
# process, and ends with status 0 when the host is destroyed or its window is asked to close, and
# at once when the handle names no window.
#   preview.sh host-destroyed|close-request|no-window
source "$(dirname "$0")/session.sh"
start_xvfb

if [ "$1" = no-window ]; then
  for handle in 0 123456; do
    start_in_background preview "$GLIMMERFALL" /p "$handle"
    expect_exit "$preview" 10 "/p $handle, which names no window"
  done
  echo "PASS: /p of no window ends at once"
  exit 0
fi

start_host host 300 200
start_in_background preview "$GLIMMERFALL" /p "$host"
wait_for 30 shows_scene "$host" || fail "the scene did not cover the host's client area"
expect_animation "$host"
! grep -q libgtk-3 "/proc/$preview/maps" || fail "/p mapped GTK, which only the dialog needs"
xdotool mousemove 100 100 click 1 key a
expect_running "$preview" "input over the preview"

case "$1" in
  host-destroyed)
    kill "$host_pid"
    expect_exit "$preview" 2 "the host was destroyed"
    ;;
  close-request)
    "$PROBE" close "$("$PROBE" child "$host")"
    expect_exit "$preview" 2 "a close request"
    ;;
  *) fail "unknown case $1" ;;
esac
echo "PASS: /p ends when $1"
