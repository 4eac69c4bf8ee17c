#!/usr/bin/env bash
# A display whose server is there but drops the first connections made to it (as one starved at
# login does, or an X server resetting as its last client leaves): /s, -root and the idle watcher
# try again for a few seconds, then run as usual. A server that never takes the connection is given
# up on after those few seconds, with the usual message. The display is the test's own number,
# relayed to its Xvfb by a stand-in that drops the first connections.
#   late_server.sh saver|root|watcher|never
case=$1
source "$(dirname "$0")/session.sh"
start_xvfb
source "$(dirname "$0")/../../common/watcher_runs.sh"

drops=3
[ "$case" != never ] || drops=1000000
start_in_background relay python3 "$LATE_SERVER" x11 "$DISPLAY" "$drops" "$work/late" "$work/dropped"
wait_for 10 test -s "$work/late" || fail "the stand-in server did not start"
late=":$(cat "$work/late")"

# until_ended PID CHECK...: waits until the check holds or the program has ended, which must not
# be what happened.
ended_or() { ! is_running "$1" || "${@:2}"; }
until_ended() {
  wait_for 30 ended_or "$@" || true
  is_running "$1" || fail "it ended instead of running"
  "${@:2}"
}

case $case in
  saver)
    start_in_background saver env DISPLAY="$late" "$GLIMMERFALL" /s
    until_ended "$saver" shows_scene root || fail "/s did not cover the screen through a late server"
    xdotool key a
    expect_exit "$saver" 10 "a key"
    ;;
  root)
    start_in_background saver env -u XSCREENSAVER_WINDOW DISPLAY="$late" "$GLIMMERFALL" -root
    until_ended "$saver" shows_scene root || fail "-root did not draw through a late server"
    kill -TERM "$saver"
    expect_exit "$saver" 10 "SIGTERM"
    ;;
  watcher)
    start_in_background watcher env DISPLAY="$late" "$GLIMMERFALL" -idle 0.05
    until_ended "$watcher" has_run "$watcher" || fail "the watcher gave no run through a late server"
    kill -TERM "$watcher"
    expect_exit "$watcher" 15 "SIGTERM"
    ;;
  never)
    status=0
    DISPLAY=$late timeout 60 "$GLIMMERFALL" /s 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "status $status, not 1: $(cat "$work/err")"
    [ "$(cat "$work/err")" = "glimmerfall: cannot open the X display '$late'" ] ||
      fail "it said: $(cat "$work/err")"
    [ "$(wc -l <"$work/dropped")" -gt 1 ] || fail "the connection was not tried again"
    ;;
  *) fail "unknown case $case" ;;
esac
[ "$case" = never ] || [ "$(wc -l <"$work/dropped")" -eq 3 ] ||
  fail "the stand-in dropped $(wc -l <"$work/dropped" 2>/dev/null) connections, not 3"
echo "PASS: $case through a server that dropped its first connections"
