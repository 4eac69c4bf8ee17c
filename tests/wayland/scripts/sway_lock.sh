#!/usr/bin/env bash
# Lock on wake with a real locker on a headless sway: swayidle starts swaylock at logind's Lock
# (logind a stand-in on a system bus of the test's own, which reports the session locked once
# swaylock has locked it). "glimmerfall -idle 0.05 -lock": a key ends the run, which asks for the
# lock and stays over the screen until the session reports locked: it still runs when swaylock has
# locked, and once it is gone the output shows swaylock's red.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../common/watcher_runs.sh"
start_sway

run_shows_scene() {
  output_matches_render HEADLESS-1 640x480
}

start_as_user system_bus_pid dbus-daemon --session --nofork --address="unix:path=$work/run/system_bus"
system_bus="DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/run/system_bus"
wait_for 10 test -S "$work/run/system_bus" || fail "the test's system bus did not start"
start_as_user logind "$system_bus" python3 "$FAKE_LOGIND" --unlocked >"$work/logind"
wait_for 10 grep -qx ready "$work/logind" || fail "the stand-in logind did not start"
# Once swaylock has locked (-f returns then), the runs still going are noted before logind is told.
start_as_user idle "$system_bus" swayidle lock \
  "swaylock -f -u -c ff0000 && ps -C glimmerfall -o pid= >$work/runs-at-lock; kill -USR1 $logind" \
  >"$work/swayidle.log" 2>&1

start_as_user watcher "$system_bus" "$GLIMMERFALL" -idle 0.05 -lock 2>"$work/watcher.err"
expect_run_after_quiet "$watcher" "the watcher started"
run=$(run_of "$watcher")
as_user wtype -s 300 k
wait_for 10 grep -qx Lock "$work/logind" || fail "the key that ended the run asked no lock"
wait_for 10 not_running "$run" || fail "the run stayed once the session was locked"
grep -qw "$run" "$work/runs-at-lock" || fail "the run had gone before swaylock had locked"
as_user grim -o HEADLESS-1 "$work/locked.png"
[ "$(convert "$work/locked.png" -resize '1x1!' -format '%[pixel:p{0,0}]' info:)" = "srgb(255,0,0)" ] ||
  fail "no locker on screen when the run had gone: $(cat "$work/swayidle.log")"
[ ! -s "$work/watcher.err" ] || fail "the watcher said: $(cat "$work/watcher.err")"
echo "PASS: a real locker covers the screen before the run goes"
