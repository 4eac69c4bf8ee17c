#!/usr/bin/env bash
# What `glimmerfall /s` costs at 1920x1080 under Xvfb, measured from outside: the time from start
# until the scene is on the screen, the CPU time of the program and of the X server over a run of
# SECONDS (default 20), and the program's resident memory. Uses the test helpers of a build.
#   bench/x11/full_screen_cost.sh [BUILD-DIR] [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-20}
probe="$build/tests/glimmerfall-test-probe"
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work" XDG_RUNTIME_DIR="$work"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" >/dev/null 2>&1 &
server=$!
pids+=("$server")
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done

# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
  local fields
  read -ra fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
  awk -v ticks=$((fields[11] + fields[12])) -v hz="$(getconf CLK_TCK)" 'BEGIN { print ticks / hz }' 
}

started=$(date +%s%N)
"$build/glimmerfall" /s &
saver=$!
pids+=("$saver")
until [ "$("$probe" look root | sed -n 's/^colours=\([0-9]*\).*/\1/p')" -gt 2000 ]; do :; done
shown=$(date +%s%N)
echo "first frame on screen after $(((shown - started) / 1000000)) ms (probe polling, +- one probe)," \
  "when glimmerfall had used $(cpu_seconds "$saver") s CPU"

saver_before=$(cpu_seconds "$saver")
server_before=$(cpu_seconds "$server")
sleep "$seconds"
saver_after=$(cpu_seconds "$saver")
server_after=$(cpu_seconds "$server")
awk -v s="$seconds" -v p0="$saver_before" -v p1="$saver_after" -v x0="$server_before" \
  -v x1="$server_after" 'BEGIN {
    printf "over %d s: glimmerfall %.2f s CPU (%.0f %% of a core), Xvfb %.2f s CPU (%.0f %%)\n",
      s, p1 - p0, 100 * (p1 - p0) / s, x1 - x0, 100 * (x1 - x0) / s }' 
grep -E 'VmRSS|VmHWM' "/proc/$saver/status" | tr -s ' \t' ' ' | paste -sd ',' | sed 's/^/glimmerfall memory: /'
