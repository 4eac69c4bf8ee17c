#!/usr/bin/env bash
# What a second monitor costs `glimmerfall /s`: two Xvfb servers side by side, one with a single
# 1920x1080 RandR monitor, one with two of them (3840x1080), each running the saver at the same
# time, so that both see the same load on the machine. Prints the CPU time of each program and
# each server over SECONDS (default 20), and the ratio.
#   bench/x11/monitor_count_cost.sh [BUILD-DIR] [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-20}
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
  local fields
  read -ra fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
  awk -v ticks=$((fields[11] + fields[12])) -v hz="$(getconf CLK_TCK)" 'BEGIN { print ticks / hz }'
}

# start_desktop NAME SCREEN MONITOR...: an Xvfb of that size whose only monitors are the given
# ones (geometry for xrandr --setmonitor), with the saver running on it; sets server_NAME and
# saver_NAME.
start_desktop() {
  local name=$1 screen=$2 index=0 primary='*' monitor display
  shift 2
  mkdir -p "$work/$name"
  Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${screen}x24" 3>"$work/$name/display" \
    >/dev/null 2>&1 &
  pids+=($!)
  printf -v "server_$name" %s $!
  until [ -s "$work/$name/display" ]; do sleep 0.05; done
  display=":$(head -n1 "$work/$name/display")"
  until DISPLAY=$display xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
  DISPLAY=$display xrandr --output screen --off --fb "$screen" --dpi 96
  for monitor in "$@"; do
    DISPLAY=$display xrandr --setmonitor "${primary}m$index" "$monitor" none
    primary=''
    index=$((index + 1))
  done
  # Each its own running lock and settings (the defaults: 80 gifts).
  DISPLAY=$display HOME="$work/$name" XDG_CONFIG_HOME="$work/$name" \
    XDG_RUNTIME_DIR="$work/$name" "$build/glimmerfall" /s &
  pids+=($!)
  printf -v "saver_$name" %s $!
}

start_desktop one 1920x1080 1920/508x1080/286+0+0
start_desktop two 3840x1080 1920/508x1080/286+0+0 1920/508x1080/286+1920+0
sleep 5  # both scenes up and past their first second of pacing

before=()
for pid in "$saver_one" "$server_one" "$saver_two" "$server_two"; do
  before+=("$(cpu_seconds "$pid")")
done
sleep "$seconds"
after=()
for pid in "$saver_one" "$server_one" "$saver_two" "$server_two"; do
  after+=("$(cpu_seconds "$pid")")
done
awk -v s="$seconds" -v a0="${before[0]}" -v a1="${after[0]}" -v b0="${before[1]}" \
  -v b1="${after[1]}" -v c0="${before[2]}" -v c1="${after[2]}" -v d0="${before[3]}" \
  -v d1="${after[3]}" 'BEGIN {
    one = a1 - a0; two = c1 - c0
    printf "over %d s, side by side:\n", s
    printf "  one 1920x1080 monitor:  glimmerfall %.2f s CPU (%.0f %% of a core), Xvfb %.2f s\n",
      one, 100 * one / s, b1 - b0
    printf "  two 1920x1080 monitors: glimmerfall %.2f s CPU (%.0f %% of a core), Xvfb %.2f s\n",
      two, 100 * two / s, d1 - d0
    if (one > 0) printf "  two / one: %.2f\n", two / one }'
