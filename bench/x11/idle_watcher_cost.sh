#!/usr/bin/env bash
# What the idle watcher ("glimmerfall -idle 10") costs while it waits, measured from outside under
# Xvfb on a private session bus (where it also serves the idle inhibitors): its CPU over SECONDS as
# a share of one core, and its resident memory (VmRSS, and the peak VmHWM), once with nobody at the
# keyboard and once with the pointer moving ten times a second.
#   bench/x11/idle_watcher_cost.sh [BUILD-DIR] [SECONDS]
# Measure a build without the sanitizers: they multiply the resident memory.
set -euo pipefail
if [ -z "${IDLE_COST_BUS:-}" ]; then
  IDLE_COST_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
build=$(realpath "${1:-build}")
seconds=${2:-60}

source "$(dirname "$0")/xvfb_session.sh" 1920x1080x24

source "$(dirname "${BASH_SOURCE[0]}")/../cpu_ns.sh"
status_kb() {
  sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"
}

"$build/glimmerfall" -idle 10 &
watcher=$!
pids+=("$watcher")
sleep 2  # past its start-up

measure() {
  local what=$1 before after
  before=$(cpu_ns "$watcher")
  sleep "$seconds"
  after=$(cpu_ns "$watcher")
  awk -v what="$what" -v ns=$((after - before)) -v s="$seconds" \
    -v rss="$(status_kb "$watcher" VmRSS)" -v hwm="$(status_kb "$watcher" VmHWM)" 'BEGIN {
      printf "%-36s CPU %.4f %% of a core (%.2f ms in %d s)   VmRSS %.1f MB   VmHWM %.1f MB\n",
        what, ns / (s * 1e9) * 100, ns / 1e6, s, rss / 1024, hwm / 1024 }'
}

measure "waiting, nobody at the keyboard"
( while :; do xdotool mousemove_relative -- 3 0 mousemove_relative -- -3 0; sleep 0.1; done ) &
pids+=($!)
measure "waiting, the pointer moving 10/s"
