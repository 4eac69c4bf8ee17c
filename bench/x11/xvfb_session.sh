# shellcheck shell=bash
# Sourced by the watcher's benchmarks: a work folder that is also HOME, the settings and the
# runtime folder; an Xvfb of its own with the given screen (DISPLAY points at it); every process
# added to pids stopped when the script ends.
#   source bench/x11/xvfb_session.sh WxHxDEPTH
work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work" XDG_RUNTIME_DIR="$work"

Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1" 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
