#!/usr/bin/env bash
# /s at 1920x1080 as a native Wayland client on a headless sway against the same build on Xvfb,
# taking turns: CPU of the program and of the compositor or X server over SECONDS (per cent of a
# core, after a settling pause), and the program's peak resident memory (VmHWM). With --rates, the
# sway output runs at each of the rates in turn (60 Hz unless told). sway refuses root, so both runs
# go as the Wayland tests' unprivileged user (the test session script sets it up).
#   bench/wayland/full_screen_cost.sh [--seconds N] [--rounds R] [--rates "60 144 240"] BUILD-DIR
seconds=20
rounds=2
rates=60
others=()
while [ $# -gt 0 ]; do
  if [ "$1" = --rates ]; then
    rates=$2
    shift 2
  else
    others+=("$1")
    shift
  fi
done
set -- "${others[@]}"
source "$(dirname "$0")/cost_session.sh"

# measure PROGRAM-PID SERVER-PID: "program% server% VmHWM-kB" over $seconds after a 6 s pause:
# 3 s in, the run swaps the stock photograph for the room painted at the screen's size (painted
# first, by a child, when the cache has none), a one-off that is no part of a frame's cost.
measure() {
  sleep 6
  local program_before server_before program_after server_after
  program_before=$(cpu_ns "$1")
  server_before=$(cpu_ns "$2")
  sleep "$seconds"
  program_after=$(cpu_ns "$1")
  server_after=$(cpu_ns "$2")
  # Hundredths of a per cent: whole per cents hide the differences that matter here.
  awk -v p=$((program_after - program_before)) -v s=$((server_after - server_before)) \
    -v t="$seconds" 'BEGIN { printf "%.2f %.2f", p / t / 1e7, s / t / 1e7 }'
  echo " $(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status")"
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

start_sway
sway_on=$sway_pid

printf '%-12s %10s %10s %12s\n' run program% server% VmHWM-kB
for round in $(seq "$rounds"); do
  for rate in $rates; do
    sway_command -- output HEADLESS-1 mode --custom "1920x1080@${rate}Hz"
    start_as_user saver "$GLIMMERFALL" /s
    printf '%-12s %10s %10s %12s\n' "wayland@$rate" $(measure "$saver" "$sway_on")
    stop "$saver"
  done

  Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  started_pids+=("$xvfb")
  wait_for 20 test -s "$work/display"
  saved_display=$wayland_display
  wayland_display=
  start_as_user saver env DISPLAY=":$(head -n1 "$work/display")" "$GLIMMERFALL" /s
  printf '%-12s %10s %10s %12s\n' x11 $(measure "$saver" "$xvfb")
  stop "$saver"
  stop "$xvfb"
  rm -f "$work/display"
  wayland_display=$saved_display
done
