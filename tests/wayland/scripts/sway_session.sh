# Sourced by Wayland tests: a headless sway of the test's own, run by an unprivileged user (sway
# will not run as root), with no Xwayland and one output at the scale given.
#   start_sway WORK SCALE  -- starts it; WORK is the test's folder, made the user's. Sets
#                             sway_pid, and exports WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR.
#   as_user COMMAND...     -- runs a command as that user, in the session's environment only
#                             (`as_user env NAME=VALUE ... COMMAND` adds to it).
#   as_user_command        -- the same as words in user_command, for commands run in the
#                             background.
#   stop_sway              -- ends it (also safe when it never started).
readonly wayland_user=glimmerfall-test
sway_pid=
keyboard_pid=

ensure_wayland_user() {
  id "$wayland_user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --shell /usr/sbin/nologin "$wayland_user" 2>/dev/null ||
    id "$wayland_user" >/dev/null 2>&1
}

# Sets user_command to the words that run a command as the user in the session's environment.
# A command started in the background through it has its own process id in $!, which a function
# run in the background would not.
as_user_command() {
  user_command=(setpriv --reuid="$wayland_user" --regid="$wayland_user" --init-groups --reset-env
    -- env XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" HOME="$sway_home" PATH="$PATH")
  # Set only once sway runs: sway itself would take them for a compositor to nest in and a
  # socket to bind.
  [ -n "${WAYLAND_DISPLAY:-}" ] && user_command+=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY")
  [ -n "${SWAYSOCK:-}" ] && user_command+=(SWAYSOCK="$SWAYSOCK")
  return 0
}

as_user() {
  as_user_command
  "${user_command[@]}" "$@"
}

# The headless seat has no keyboard until a virtual one comes, and a key sent as that happens
# reaches no window: none has taken the new keyboard yet. A keyboard held from the start, as a
# real seat has, makes keys typed later arrive.
hold_keyboard() {
  as_user_command
  "${user_command[@]}" wtype -s 3600000 >/dev/null 2>&1 &
  keyboard_pid=$!
  for _ in $(seq 50); do
    [ "$(as_user swaymsg -t get_inputs | jq '[.[] | select(.type == "keyboard")] | length')" -gt 0 ] &&
      return
    sleep 0.1
  done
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
  as_user_command
  "${user_command[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$sway_home/config" >"$work/sway.log" 2>&1 &
  sway_pid=$!
  local socket
  for _ in $(seq 100); do
    socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' |
      head -n 1)
    SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' | head -n 1)
    if [ -n "$socket" ] && [ -n "$SWAYSOCK" ]; then
      export WAYLAND_DISPLAY=$socket SWAYSOCK
      if as_user swaymsg -t get_outputs >/dev/null 2>&1; then
        hold_keyboard
        return 0
      fi
    fi
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/sway.log" >&2
  return 1
}

stop_sway() {
  if [ -n "$keyboard_pid" ]; then
    kill "$keyboard_pid" 2>/dev/null || true
    keyboard_pid=
  fi
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null || true
    wait "$sway_pid" 2>/dev/null || true
    sway_pid=
  fi
}
