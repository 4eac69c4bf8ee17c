#!/usr/bin/env bash
# What the idle watcher ("glimmerfall -idle 10") costs while it waits in a Wayland-only session
# (headless sway, no X server, no session bus), where the compositor's idle notifications tell it:
# its CPU over SECONDS as a share of one core and its resident memory (VmRSS, VmHWM), once with
# nobody at the seat and once with a virtual pointer moving ten times a second. sway refuses root,
# so it runs as the Wayland tests' unprivileged user (the test session script sets it up).
#   bench/wayland/idle_watcher_cost.sh [BUILD-DIR] [SECONDS]
# Measure a build without the sanitizers: they multiply the resident memory.
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-60}
RENDER=/bin/true GLIMMERFALL=$build/glimmerfall POINTER=$build/tests/glimmerfall-test-virtual-pointer
export RENDER GLIMMERFALL POINTER
source "$(dirname "$0")/../../tests/wayland/scripts/session.sh"

source "$(dirname "${BASH_SOURCE[0]}")/../cpu_ns.sh"
status_mb() {
  sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status" | awk '{ printf "%.1f", $1 / 1024 }'
}

start_sway
start_as_user watcher "$GLIMMERFALL" -idle 10
sleep 2  # past its start-up

# measure WHAT: the watcher's share of a core over $seconds, then its memory.
measure() {
  local before after
  before=$(cpu_ns "$watcher")
  sleep "$seconds"
  after=$(cpu_ns "$watcher")
  echo "$1: CPU $(awk -v ns=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.4f", ns / (s * 1e7) }') %" \
    "of a core ($(((after - before) / 1000000)) ms in $seconds s)" \
    "VmRSS $(status_mb "$watcher" VmRSS) MB VmHWM $(status_mb "$watcher" VmHWM) MB"
}

measure "waiting, nobody at the seat"
steps=()
for _ in $(seq $((seconds * 5 + 20))); do steps+=(move 100 100 pause 100 move 103 100 pause 100); done
start_as_user pointer "$POINTER" layout 640 480 "${steps[@]}"
measure "waiting, the pointer moving 10/s"
