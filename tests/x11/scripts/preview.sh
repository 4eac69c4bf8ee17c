#!/usr/bin/env bash
# /p <window> draws the moving scene over the whole client area of a host window made by another
# process, and ends with status 0 when the host is destroyed or its window is asked to close. It
# ends at once, making no window, when the handle names no window (saying so, with status 1), the
# root window or an InputOnly window. A 1 x 1 host holds a preview that ends with it.
#   preview.sh host-destroyed|close-request|no-window|cannot-host|one-by-one
source "$(dirname "$0")/session.sh"
start_xvfb

has_child() {
  [ "$("$PROBE" child "$1")" != 0 ]
}

# ends_at_once_without_window HANDLE WHAT [STATUS]
ends_at_once_without_window() {
  local status=0
  timeout 10 "$GLIMMERFALL" /p "$1" 2>"$work/err" || status=$?
  [ "$status" -eq "${3:-0}" ] || fail "exit status $status after /p with $2"
  ! xwininfo -root -tree | grep -q '"Glimmerfall Preview"' || fail "a preview window was made for $2"
}

case "$1" in
  no-window)
    ends_at_once_without_window 0 "handle 0" 1
    ends_at_once_without_window 123456 "a handle that names no window" 1
    grep -qx "glimmerfall: the handle '123456' given to /p names no window" "$work/err" ||
      fail "/p of no window did not say so: $(cat "$work/err")"
    echo "PASS: /p of no window ends at once"
    exit 0
    ;;
  cannot-host)
    ends_at_once_without_window "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' |
      xargs printf '%d')" "the root window"
    start_host host 300 200 input-only
    ends_at_once_without_window "$host" "an InputOnly window"
    echo "PASS: /p ends at once in a window that cannot host it"
    exit 0
    ;;
  one-by-one)
    start_host host 1 1
    start_in_background preview "$GLIMMERFALL" /p "$host"
    wait_for 10 has_child "$host" || fail "no preview in the 1 x 1 host"
    expect_running "$preview" "starting in a 1 x 1 host"
    kill "$host_pid"
    expect_exit "$preview" 2 "the 1 x 1 host was destroyed"
    echo "PASS: /p runs in a 1 x 1 host until it goes"
    exit 0
    ;;
esac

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
