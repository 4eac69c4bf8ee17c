# Sourced by the backend tests. Each test gets its own Xvfb (a free display number chosen by the
# server itself), its own HOME, settings folder and runtime folder, and stops every process it
# started by its id when it ends. Needs GLIMMERFALL, PROBE, HOST, KEY_HOLDER and RENDER in the
# environment.
set -euo pipefail

work=$(mktemp -d)
started_pids=()
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
running_lock="$XDG_RUNTIME_DIR/glimmerfall-running.lock"

source "$(dirname "${BASH_SOURCE[0]}")/../../common/script_session.sh"

# start_xvfb [Xvfb arguments...]: a server of our own; DISPLAY points at it. The screen is small so
# that a sanitizer build on a busy machine still draws several frames a second; arguments with a
# -screen of their own replace it.
start_xvfb() {
  local screen=(-screen 0 800x600x24)
  [[ " $* " == *" -screen "* ]] && screen=()
  Xvfb -displayfd 3 -nolisten tcp "${screen[@]}" "$@" 3>"$work/display" >/dev/null 2>&1 &
  started_pids+=($!)
  wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_for 20 xdpyinfo || fail "Xvfb does not answer on $DISPLAY"
}

# lay_out SCREEN MONITOR...: the screen's size, its one output off so that RandR reports only the
# given monitors; each MONITOR is NAME:WxH+X+Y, a leading * marking the primary.
lay_out() {
  local screen=$1 monitor name geometry
  shift
  xrandr --output screen --off --fb "$screen" --dpi 96
  for monitor in "$@"; do
    name=${monitor%%:*}
    geometry=${monitor#*:}
    xrandr --setmonitor "$name" "$(physical "$geometry")" none
  done
}

# physical WxH+X+Y: the same with a size in millimetres, as --setmonitor wants it (96 dpi).
physical() {
  local size=${1%%+*} offset=${1#*+}
  local width=${size%x*} height=${size#*x}
  echo "${width}/$((width * 254 / 960))x${height}/$((height * 254 / 960))+${offset}"
}

# start_in_background VARIABLE COMMAND...: runs the command, its process id in VARIABLE.
start_in_background() {
  local -n pid_variable=$1
  shift
  "$@" &
  pid_variable=$!
  started_pids+=("$pid_variable")
}

# expect_running PID WHAT: gives the process time to react, then it must still run.
expect_running() {
  sleep 1.5
  is_running "$1" || fail "ended after $2"
}

# look WINDOW FIELD: one field (colours, magenta, checksum) of what the window shows.
look() {
  "$PROBE" look "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"
}

# shows_scene WINDOW: the photograph with its gifts covers the window: thousands of colours, and
# none of the host's magenta left.
shows_scene() {
  [ "$(look "$1" colours)" -gt 2000 ] && [ "$(look "$1" magenta)" -eq 0 ]
}

# expect_animation WINDOW: two looks a moment apart differ.
expect_animation() {
  local first
  first=$(look "$1" checksum)
  sleep 0.3
  [ "$(look "$1" checksum)" != "$first" ] || fail "the scene in $1 does not move"
}

# start_host VARIABLE WIDTH HEIGHT [input-only]: a host window from another process; its id in
# VARIABLE.
start_host() {
  local -n id_variable=$1
  start_in_background host_pid "$HOST" "${@:2}" >"$work/host_id"
  wait_for 10 test -s "$work/host_id" || fail "the host window did not appear"
  id_variable=$(head -n1 "$work/host_id")
}
