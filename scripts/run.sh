#!/usr/bin/env bash
# Builds Glimmerfall and starts the saver full screen. Without a display it says so and renders a
# frame of the animation to a picture instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-cache.sh
scripts/install-deps.sh linux-build
# The program and the render tool only: the tests and benchmarks are scripts/test.sh's business.
cmake -S . -B build -DGLIMMERFALL_TESTS=OFF -DGLIMMERFALL_BENCH=OFF
cmake --build build -j"$(nproc)" --target glimmerfall glimmerfall-render
# A Wayland session (its compositor's socket there) or a reachable X display runs the saver.
wayland_socket=${WAYLAND_DISPLAY:-}
[ -z "$wayland_socket" ] || [ "${wayland_socket:0:1}" = / ] ||
  wayland_socket=${XDG_RUNTIME_DIR:-/nonexistent}/$wayland_socket
if { [ -z "$wayland_socket" ] || [ ! -S "$wayland_socket" ]; } &&
  { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
  echo
  echo "Glimmerfall needs a Wayland or X display to run full screen, and none is reachable" \
    "(WAYLAND_DISPLAY='${WAYLAND_DISPLAY:-}', DISPLAY='${DISPLAY:-}')."
  echo "Rendering two seconds of the animation instead..."
  build/glimmerfall-render --frames 120 --out glimmerfall-frame.png
  echo "The last frame is in $(pwd)/glimmerfall-frame.png"
  exit 0
fi
exec build/glimmerfall /s
