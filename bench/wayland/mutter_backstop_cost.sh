#!/usr/bin/env bash
# What GNOME's idle backstop costs a full-screen run: /s at 1920x1080 on a headless mutter (no X
# server), and its child reporting Mutter's idle watches. The time from the run's first request to
# its first buffer shown, for each of ROUNDS starts; then, over SECONDS after a settling pause, the
# reporter's CPU (per cent of a core, two decimals) and peak resident memory (VmHWM), and the run's
# VmHWM.
# Run as the Wayland tests' unprivileged user (the test session script sets it up).
#   bench/wayland/mutter_backstop_cost.sh [--seconds N] [--rounds R] BUILD-DIR
seconds=20
rounds=5
source "$(dirname "$0")/cost_session.sh"
start_mutter

hwm_kb() {
  sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status"
}

# start_run: /s with its protocol log in $work/protocol.log, shown and reporting.
start_run() {
  start_as_user saver env WAYLAND_DEBUG=1 "$GLIMMERFALL" /s 2>"$work/protocol.log"
  wait_for 20 grep -q 'attach(wl_buffer' "$work/protocol.log" || fail "the run showed nothing"
  reporter=$(ps --ppid "$saver" -o pid=,args= | awk '/--user-activity/ { print $1 }')
  [ -n "$reporter" ] || fail "the run has no reporter"
}
stop_run() {
  kill "$saver"
  wait "$saver" 2>/dev/null || true
}

for round in $(seq 1 "$rounds"); do
  start_run
  # WAYLAND_DEBUG stamps each line with milliseconds, on one clock within the process.
  awk -F'[][]' 'NR == 1 { first = $2 } /attach\(wl_buffer/ { printf "first frame after %.1f ms\n", $2 - first; exit }' \
    "$work/protocol.log"
  stop_run
done

start_run
sleep 3
before=$(cpu_ns "$reporter")
sleep "$seconds"
after=$(cpu_ns "$reporter")
awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN { printf "reporter CPU %.2f %% of a core\n", ns / s / 1e7 }'
echo "reporter VmHWM $(hwm_kb "$reporter") kB, run VmHWM $(hwm_kb "$saver") kB"
stop_run
