#!/usr/bin/env bash
# Two /s on one X display, which the running lock cannot keep apart when each has a runtime
# folder of its own: each raises itself over the other only a few times a second, so the server
# keeps answering every client (xdpyinfo within a second), and each run still ends on SIGTERM, or
# on input once the other has gone.
#   two_runs.sh sigterm|input
ending=$1
source "$(dirname "$0")/session.sh"
start_xvfb

mkdir -m 700 "$work/run-a" "$work/run-b"
XDG_RUNTIME_DIR="$work/run-a" start_in_background first "$GLIMMERFALL" /s
wait_for 30 shows_scene root || fail "the first run did not cover the screen"
XDG_RUNTIME_DIR="$work/run-b" start_in_background second "$GLIMMERFALL" /s
sleep 2
for check in $(seq 1 8); do
  timeout 1 xdpyinfo >/dev/null || fail "the server did not answer within a second (check $check)"
  sleep 0.25
done
is_running "$first" || fail "the first run ended by itself"
is_running "$second" || fail "the second run ended by itself"

case $ending in
  sigterm)
    kill -TERM "$first" "$second"
    expect_exit "$first" 10 "SIGTERM"
    expect_exit "$second" 10 "SIGTERM"
    ;;
  input)
    # A key ends the run that has the keyboard; the next ends the other.
    for press in $(seq 1 30); do
      is_running "$first" || is_running "$second" || break
      timeout 2 xdotool key a || fail "xdotool could not type (press $press)"
      sleep 0.5
    done
    expect_exit "$first" 5 "keys"
    expect_exit "$second" 5 "keys"
    ;;
  *)
    fail "unknown ending $ending"
    ;;
esac
echo "PASS: two runs on one display ($ending)"
