#!/usr/bin/env bash
# How long the idle watcher's answers and its ending wait behind a busy or hostile session bus,
# under Xvfb on a private session bus: the time until it answers the next Inhibit after 4000
# callers (each holding one inhibitor) left the bus at once; the time from SIGTERM to its exit
# while those callers leave; and the time from SIGTERM to its exit while a program that owns
# GNOME's session manager name never answers the watcher's questions.
#   bench/x11/watcher_busy_bus.sh [BUILD-DIR] [TEST-BUILD-DIR]
# BUILD-DIR holds the program (and its watcher); TEST-BUILD-DIR the test helpers (the same by default).
set -euo pipefail
if [ -z "${BUSY_BUS:-}" ]; then
  BUSY_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
build=$(realpath "${1:-build}")
inhibitor=$(realpath "${2:-$build}")/tests/glimmerfall-test-inhibitor

source "$(dirname "$0")/xvfb_session.sh" 800x600x24

# start_watcher MINUTES
start_watcher() {
  "$build/glimmerfall" -idle "$1" &
  watcher=$!
  pids+=("$watcher")
  until gdbus call --session --dest org.freedesktop.ScreenSaver --object-path /ScreenSaver \
    --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1; do sleep 0.05; done
}
now_ms() {
  echo $(($(date +%s%N) / 1000000))
}
# time_sigterm: the milliseconds from SIGTERM to the watcher's exit, in elapsed (not in a subshell,
# which could not wait for the watcher).
time_sigterm() {
  local sent
  sent=$(now_ms)
  kill -TERM "$watcher"
  wait "$watcher" || true
  elapsed=$(($(now_ms) - sent))
}
# crowd_ready ROUND: 4000 callers hold an inhibitor each; what they report goes to $work/ROUND.
crowd_ready() {
  "$inhibitor" crowd 4000 1 >"$work/$1" &
  crowd=$!
  pids+=("$crowd")
  until [ -s "$work/$1" ]; do sleep 0.1; done
}

start_watcher 10
crowd_ready answer
kill -USR1 "$crowd"
wait "$crowd" 2>/dev/null || true
echo "next answer after 4000 callers left: $(tail -n1 "$work/answer")"

crowd_ready sigterm
kill -USR1 "$crowd"
time_sigterm
echo "SIGTERM to exit while 4000 callers leave: $elapsed ms"
wait "$crowd" 2>/dev/null || true

# Owns the name and never answers: each question waits for the watcher's own call timeout.
/usr/bin/python3 - >"$work/hung" <<'HUNG' &
from gi.repository import Gio, GLib
XML = """<node><interface name='org.gnome.SessionManager'><method name='IsInhibited'>
<arg type='u' direction='in'/><arg type='b' direction='out'/></method></interface></node>"""
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
held = []
bus.register_object("/org/gnome/SessionManager", Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0],
                    lambda *call: held.append(call[-1]), None, None)
Gio.bus_own_name_on_connection(bus, "org.gnome.SessionManager", 0,
                               lambda *a: print("ready", flush=True), None)
GLib.MainLoop().run()
HUNG
pids+=($!)
until grep -qx ready "$work/hung"; do sleep 0.05; done
# Idle for 0.6 s, then it asks whether the session manager inhibits idle, for 2 s.
start_watcher 0.01
sleep 1
time_sigterm
echo "SIGTERM to exit while a service never answers: $elapsed ms"
