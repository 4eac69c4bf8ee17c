#!/usr/bin/env bash
# Under a headless GNOME compositor (Mutter with Xwayland, on a private session bus) the watcher
# takes the idle time from Mutter's IdleMonitor: keys typed through Mutter's RemoteDesktop
# interface keep the run off (no X input reaches Xwayland's own idle count), and it starts after
# 3 s without them. Ending the run by input is the X11 tests' part: on a headless Mutter the
# keyboard and pointer of RemoteDesktop do not reliably reach an X11 full-screen window.
if [ -z "${MUTTER_TEST_BUS:-}" ]; then
  MUTTER_TEST_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh"

source "$(dirname "$0")/../../common/watcher_runs.sh"
idle_monitor_up() {
  gdbus call --session --dest org.gnome.Mutter.IdleMonitor \
    --object-path /org/gnome/Mutter/IdleMonitor/Core \
    --method org.gnome.Mutter.IdleMonitor.GetIdletime
}

start_in_background compositor mutter --headless --virtual-monitor 800x600 --wayland \
  >"$work/mutter.log" 2>&1
wait_for 30 grep -q "Using public X11 display" "$work/mutter.log" || fail "Mutter did not start"
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log" | head -n1)
wait_for 10 compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" || fail "no Xwayland authority"
XAUTHORITY=$(compgen -G "$XDG_RUNTIME_DIR/.mutter-Xwaylandauth.*" | head -n1)
export DISPLAY XAUTHORITY
wait_for 30 idle_monitor_up || fail "Mutter's IdleMonitor does not answer"
start_in_background keyboard /usr/bin/python3 "$REMOTE_KEYS" >"$work/keys"
wait_for 20 grep -qx ready "$work/keys" || fail "no RemoteDesktop session"

start_in_background watcher "$GLIMMERFALL" -idle 0.05
for step in $(seq 1 20); do
  kill -USR1 "$keyboard"
  sleep 0.3
  has_no_run "$watcher" || fail "a run started while keys were typed"
done
wait_for 20 has_run "$watcher" || fail "no run after 3 s without keys"
echo "PASS: the watcher follows Mutter's idle time"
