# Sourced by the Wayland tests. sway will not run as root, so each test runs its compositor and the
# program as an unprivileged user of its own (created once), in a work folder that user owns, with
# its own runtime folder; every process started is stopped by its id when the test ends. Needs
# GLIMMERFALL and RENDER in the environment.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../common/test_user.sh"

work=$(mktemp -d)
chmod 755 "$work"
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
started_pids=()
running_lock="$work/run/glimmerfall-running.lock"

source "$(dirname "${BASH_SOURCE[0]}")/../../common/script_session.sh"

# What the test user runs is copied into the work folder: the build and the source tree may lie
# where that user cannot reach (a clone under a 0700 home). The program keeps the helpers it
# starts or loads beside it.
mkdir "$work/bin"
for helper in glimmerfall-watcher glimmerfall-dialog.so; do
  cp "$(dirname "$GLIMMERFALL")/$helper" "$work/bin/"
done
for variable in GLIMMERFALL KEY_WITNESS POINTER FAKE_KEY KWIN_SHOT MUTTER_SHOT MUTTER_SCALE \
  FAKE_LOGIND REMOTE_KEYS LATE_SERVER; do
  [ -n "${!variable:-}" ] || continue
  cp "${!variable}" "$work/bin/"
  printf -v "$variable" '%s' "$work/bin/$(basename "${!variable}")"
done
chmod -R a+rX "$work/bin"
chown -R "$test_user:" "$work"

# user_command ARRAY COMMAND...: the command line that runs the command as the test user, in the
# session's environment (setpriv and env exec, so a process started from it keeps its id).
user_command() {
  local -n built_line=$1
  shift
  local session=()
  [ -z "${wayland_display:-}" ] || session+=(WAYLAND_DISPLAY="$wayland_display")
  [ -z "${sway_socket:-}" ] || session+=(SWAYSOCK="$sway_socket")
  [ -z "${session_bus:-}" ] || session+=(DBUS_SESSION_BUS_ADDRESS="$session_bus")
  built_line=(setpriv --reuid "$test_user" --regid "$test_user" --init-groups
    env -i HOME="$work" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$work/run"
    XDG_CONFIG_HOME="$work/config" "${session[@]}" "$@")
}

as_user() {
  local line
  user_command line "$@"
  "${line[@]}"
}

# start_as_user VARIABLE COMMAND...: runs the command as the test user, its process id in VARIABLE.
start_as_user() {
  local -n pid_variable=$1
  shift
  local line
  user_command line "$@"
  "${line[@]}" &
  pid_variable=$!
  started_pids+=("$pid_variable")
}

# start_sway [LINE...]: a headless sway without Xwayland and without input devices, the lines added
# to its configuration; its first output is HEADLESS-1, at 640x480.
start_sway() {
  printf 'xwayland disable\noutput HEADLESS-1 mode 640x480 position 0 0\n' >"$work/sway.config"
  [ "$#" -eq 0 ] || printf '%s\n' "$@" >>"$work/sway.config"
  chown "$test_user:" "$work/sway.config"
  start_as_user sway_pid WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.config"
  wait_for 20 compgen -G "$work/run/sway-ipc.*" || fail "sway did not start"
  sway_socket=$(compgen -G "$work/run/sway-ipc.*")
  wayland_display=$(basename "$(compgen -G "$work/run/wayland-*[0-9]")")
  wait_for 20 as_user swaymsg -t get_outputs || fail "sway does not answer"
}

# start_session_bus: a session bus of the test user's own at $XDG_RUNTIME_DIR/bus, where GIO
# clients look for it; its address is also passed on explicitly.
start_session_bus() {
  start_as_user bus_pid dbus-daemon --session --nofork --address="unix:path=$work/run/bus"
  session_bus="unix:path=$work/run/bus"
  wait_for 10 test -S "$work/run/bus" || fail "the session bus did not start"
  wait_for 10 as_user gdbus call --session --dest org.freedesktop.DBus \
    --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetId ||
    fail "the session bus does not answer"
}

session_manager_up() {
  as_user pw-dump Client | grep -q '"application.name": "WirePlumber"'
}

# start_mutter: GNOME's compositor, headless and without X11, with one 1920x1080 virtual monitor
# (Meta-0), on a session bus of its own; beside it a PipeWire daemon and its session manager, which
# carry the screen casts the tests take screenshots from (through MUTTER_SHOT).
start_mutter() {
  start_session_bus
  start_as_user mutter_pid mutter --headless --wayland --no-x11 --virtual-monitor 1920x1080 \
    --wayland-display glimmerfall-mutter >"$work/mutter.log" 2>&1
  wayland_display=glimmerfall-mutter
  wait_for 30 mutter_idle_ms || fail "Mutter did not start"
  wait_for 30 test -S "$work/run/glimmerfall-mutter" || fail "Mutter has no Wayland socket"
  start_as_user pipewire_pid pipewire >"$work/pipewire.log" 2>&1
  wait_for 10 test -S "$work/run/pipewire-0" || fail "PipeWire did not start"
  # WirePlumber gives up at once where PipeWire does not answer yet, and without it no cast
  # reaches a reader: it is started after PipeWire listens, and waited for until it is a client.
  start_as_user wireplumber_pid wireplumber >"$work/wireplumber.log" 2>&1
  wait_for 10 session_manager_up ||
    fail "WirePlumber did not start: $(tail -3 "$work/wireplumber.log")"
  screenshot() {
    as_user python3 "$MUTTER_SHOT" "$1"
  }
}

# mutter_idle_ms: how long Mutter has seen no input, in ms.
mutter_idle_ms() {
  as_user gdbus call --session --dest org.gnome.Mutter.IdleMonitor \
    --object-path /org/gnome/Mutter/IdleMonitor/Core \
    --method org.gnome.Mutter.IdleMonitor.GetIdletime | sed -n 's/^(uint64 \([0-9]*\),)$/\1/p' |
    grep .
}

# input_since MS: Mutter has seen input after that moment (date +%s%3N).
input_since() {
  local idle
  idle=$(mutter_idle_ms) || return 1
  [ "$idle" -le $(($(date +%s%3N) - $1)) ]
}

# start_remote_keys [KEYSYM]: Mutter's RemoteDesktop session (remote_keys.py) as $keys, which types
# the key on each SIGUSR1. The seat gets its keyboard with the first remote key, which must reach
# nobody: it is typed, and waited for until Mutter has seen it, before the test starts anything
# that would take it (on a busy machine the helper may type it seconds after the signal).
start_remote_keys() {
  local sent
  start_as_user keys python3 "$REMOTE_KEYS" "$@" >"$work/keys"
  wait_for 20 grep -qx ready "$work/keys" || fail "no RemoteDesktop session"
  sent=$(date +%s%3N)
  kill -USR1 "$keys"
  wait_for 10 input_since "$sent" || fail "Mutter never saw the first remote key"
}

# start_kwin KWIN-ARGUMENT...: KWin 5.27 with virtual outputs of 640x480 logical pixels, on a
# session bus of its own, its permission checks off so that the tests may take screenshots
# (ScreenShot2 over D-Bus, through KWIN_SHOT) and type keys (its fake-input protocol).
start_kwin() {
  # The packaged binary carries a file capability (to raise its own limits) that exec refuses
  # where the bounding set lacks it, as in containers; a copy carries none.
  cp /usr/bin/kwin_wayland "$work/kwin_wayland"
  chmod 755 "$work/kwin_wayland"
  start_session_bus
  start_as_user kwin_pid KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    "$work/kwin_wayland" --virtual --width 640 --height 480 "$@" \
    --socket wayland-kwin --no-lockscreen --no-global-shortcuts 2>"$work/kwin.log"
  wayland_display=wayland-kwin
  wait_for 30 as_user gdbus introspect --session -d org.kde.KWin -o /org/kde/KWin/ScreenShot2 ||
    fail "KWin did not start: $(tail -3 "$work/kwin.log")"
  wait_for 30 test -S "$work/run/wayland-kwin" || fail "KWin has no Wayland socket"
  screenshot() {
    as_user python3 "$KWIN_SHOT" "$1" | convert ppm:- png:-
  }
}

sway_command() {
  as_user swaymsg "$@" >/dev/null
}

# One gift of the smallest size, so that each output shows the photograph but for a few pixels.
printf '1\r\n0.0333\r\n' >"$work/config/Glimmerfall_saver.cfg"
mkdir -p "$work/config/glimmerfall"
mv "$work/config/Glimmerfall_saver.cfg" "$work/config/glimmerfall/"
chown -R "$test_user:" "$work/config"

# screenshot NAME: the output's picture as a PNG on standard output; a test on another compositor
# defines its own.
screenshot() {
  as_user grim -o "$1" -
}

# output_matches_render NAME WxH [ROWS]: a screenshot of the output is the render tool's picture at
# that pixel size but for under 1% of its pixels (the one gift); with ROWS, only the top ROWS rows
# are compared (something else covers the rest), against the same count of differing pixels. An
# output larger than 800x600 shows the stretched photograph for its first seconds and the room
# painted for its size once that is there: either counts, so a shot taken late on a busy machine is
# as good as an early one.
output_matches_render() {
  local name=$1 size=$2 rows=${3:-} differing kind render
  screenshot "$name" >"$work/shot-$name.png" || return 1
  [ "$(identify -format '%wx%h' "$work/shot-$name.png")" = "$size" ] || return 1
  [ -z "$rows" ] ||
    convert "$work/shot-$name.png" -crop "${size%x*}x$rows+0+0" +repage "$work/shot-$name.png"
  for kind in stock painted; do
    render=$work/render-$kind-$size.png
    [ -e "$render" ] || "$RENDER" --size "$size" --gifts 0 --frames 1 \
      $([ "$kind" = stock ] || echo --painted-room) --out "$render" >/dev/null
    if [ -n "$rows" ]; then
      convert "$render" -crop "${size%x*}x$rows+0+0" +repage "$work/render-top.png"
      render=$work/render-top.png
    fi
    differing=$(compare -metric AE "$work/shot-$name.png" "$render" null: 2>&1) || true
    [ "$differing" -lt $((${size%x*} * ${size#*x} / 100)) ] && return 0
  done
  return 1
}
