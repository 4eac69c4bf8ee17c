# Sourced by Wayland tests: a headless sway of the test's own, run by an unprivileged user (sway
# will not run as root), with no Xwayland and one output at the scale given.
#   start_sway WORK SCALE  -- starts it; WORK is the test's folder, made the user's. Sets
#                             sway_pid, and exports WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR.
#   as_user COMMAND...     -- runs a command as that user, in the session's environment only
#                             (`as_user env NAME=VALUE ... COMMAND` adds to it).
#   stop_sway              -- ends it (also safe when it never started).
readonly wayland_user=glimmerfall-test
sway_pid=

ensure_wayland_user() {
  id "$wayland_user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$wayland_user" 2>/dev/null ||
    id "$wayland_user" >/dev/null 2>&1
}

as_user() {
  local session=(XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" HOME="$sway_home" PATH="$PATH")
  # Set only once sway runs: sway itself would take them for a compositor to nest in and a
  # socket to bind.
  [ -n "${WAYLAND_DISPLAY:-}" ] && session+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [ -n "${SWAYSOCK:-}" ] && session+=(SWAYSOCK="$SWAYSOCK")
  setpriv --reuid="$wayland_user" --regid="$wayland_user" --init-groups --reset-env -- \
    env "${session[@]}" "$@"
}

start_sway() {
  local work=$1 scale=$2
  ensure_wayland_user || return 1
  chown "$wayland_user:" "$work"
  sway_home="$work/home"
  export XDG_RUNTIME_DIR="$work/runtime"
  install -d -m 700 -o "$wayland_user" "$sway_home" "$XDG_RUNTIME_DIR"
  # No Xwayland: the program must manage without an X server. The headless backend starts with
  # one output; it gets the scale asked for.
  cat >"$sway_home/config" <<CONFIG
xwayland disable
output HEADLESS-1 scale $scale
output HEADLESS-1 resolution 1280x800
CONFIG
  chown "$wayland_user:" "$sway_home/config"
  unset WAYLAND_DISPLAY SWAYSOCK
  as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$sway_home/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket
  for _ in $(seq 100); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' |
      head -n 1)
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
    if [ -n "$socket" ] && [ -n "$SWAYSOCK" ]; then
      export WAYLAND_DISPLAY=$socket SWAYSOCK
      as_user swaymsg -t get_outputs >/dev/null 2>&1 && return 0
    fi
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/sway.log" >&2
  return 1
}

stop_sway() {
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
    sway_pid=
  fi
}
