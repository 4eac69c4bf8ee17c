#!/usr/bin/env bash
# /s on a headless GNOME compositor (mutter, no X server), which has no layer shell: the run is one
# fullscreen xdg_toplevel whose buffer has the monitor's pixel size, at scale 1 and at scale 2 (set
# as GNOME's display settings would); GTK and GLib stay unmapped, and Mutter's idle watches come from
# the watcher's activity report, a child of the run. A screenshot of the monitor (a screen cast)
# is the render tool's picture at the monitor's pixel size; the protocol log shows how it got there.
# A key typed through Mutter's RemoteDesktop interface ends the run with status 0 and never reaches
# the window that had the keyboard before it. Where another window takes the keyboard from the run,
# the next key after a second of idle still ends it at once, not at the next pause (Mutter's idle
# watches: the backstop). The compositor going away ends the run with status 0, and its reporter
# with it. The idle watcher starts the run after its delay, a key ends it, and the watcher starts
# it again. The activity report alone says idle and active again, time after time.
#   mutter_full_screen.sh toplevel SCALE|key|focus-elsewhere|compositor-gone|watcher|reporter
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../common/watcher_runs.sh"
case_name=$1

start_mutter
if [ "$case_name" = toplevel ]; then
  scale=$2
  as_user /usr/bin/python3 "$MUTTER_SCALE" "$scale" || fail "the monitor's scale could not be set"
fi
start_remote_keys
# type_key: one key through RemoteDesktop, after a pause longer than the backstop's idle time.
type_key() {
  sleep 1.5
  kill -USR1 "$keys"
}
# reporter_of PID: the run's child reporting Mutter's idle watches.
reporter_of() {
  ps --ppid "$1" -o pid=,args= | awk '/--user-activity/ { print $1 }'
}
has_reporter() {
  [ -n "$(reporter_of "$1")" ]
}
witness_keys() {
  grep -c '^key' "$work/witness.log" || true
}

# The reporter alone: its idle watch fires again after every active, and it tells each change once.
if [ "$case_name" = reporter ]; then
  start_as_user reporter "$(dirname "$GLIMMERFALL")/glimmerfall-watcher" --user-activity 500 \
    >"$work/report"
  last_said() {
    [ "$(tail -n1 "$work/report")" = "$1" ]
  }
  for change in idle active idle active; do
    wait_for 10 last_said "$change" || fail "the report did not say $change"
    [ "$change" = active ] || type_key
  done
  sleep 0.3
  [ "$(tr '\n' ' ' <"$work/report")" = "watching idle active idle active " ] ||
    fail "the report said: $(cat "$work/report")"
  echo "PASS: mutter reporter"
  exit 0
fi

if [ "$case_name" = key ]; then
  start_as_user witness "$KEY_WITNESS" >"$work/witness.log"
  # The witness has the keyboard before the run: it sees a key typed now.
  type_key
  wait_for 10 grep -q '^key' "$work/witness.log" || fail "the witness never had the keyboard"
  before=$(witness_keys)
fi

if [ "$case_name" = watcher ]; then
  start_as_user watcher "$GLIMMERFALL" -idle 0.05
  wait_for 20 has_run "$watcher" || fail "the watcher started no run after 3 s without input"
  saver=$(run_of "$watcher")
else
  start_as_user saver env WAYLAND_DEBUG=1 "$GLIMMERFALL" /s 2>"$work/protocol.log"
  wait_for 20 grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/protocol.log" ||
    fail "the run showed no buffer"
fi
wait_for 20 has_reporter "$saver" || fail "the run has no report of Mutter's idle watches"
flock -n "$running_lock" true && fail "the running state is not held during the run"

case "$case_name" in
  toplevel)
    grep -q 'xdg_toplevel@[0-9]*\.set_fullscreen' "$work/protocol.log" ||
      fail "the run did not ask for a fullscreen toplevel"
    grep -q 'zwlr_layer' "$work/protocol.log" && fail "the run used a layer shell mutter lacks"
    # Mutter gives the toplevel the whole monitor in logical pixels; the first frame fills a buffer
    # of the monitor's own 1920x1080 pixels, at the monitor's scale.
    grep -q "xdg_toplevel@[0-9]*\.configure($((1920 / scale)), $((1080 / scale))," \
      "$work/protocol.log" || fail "the toplevel was not sized to the monitor"
    grep -q 'create_buffer(new id wl_buffer@[0-9]*, [0-9]*, 1920, 1080, 7680' \
      "$work/protocol.log" || fail "no 1920x1080 buffer"
    grep -q "wl_surface@[0-9]*\.set_buffer_scale($scale)" "$work/protocol.log" ||
      fail "the buffer was not given the scale $scale"
    grep -q 'damage_buffer(0, 0, 1920, 1080)' "$work/protocol.log" ||
      fail "the first frame did not cover the buffer"
    wait_for 30 output_matches_render Meta-0 1920x1080 ||
      fail "the monitor (scale $scale) does not show the scene at its pixel size 1920x1080"
    grep -Eq 'libgtk-3|libglib-2|libgio-2' "/proc/$saver/maps" &&
      fail "/s mapped GTK or GLib, which only the dialog and the watcher need"
    sleep 2
    is_running "$saver" || fail "the run ended by itself"
    ;;
  key)
    type_key
    expect_exit "$saver" 10 "a key"
    sleep 0.5
    [ "$(witness_keys)" = "$before" ] || fail "keys typed during the run reached the window under it"
    ;;
  focus-elsewhere)
    # A window opened during the run takes the keyboard from it.
    start_as_user witness "$KEY_WITNESS" >"$work/witness.log"
    wait_for 10 grep -q '^focus' "$work/witness.log" || fail "the new window got no keyboard"
    # After a quiet spell, keys a quarter of a second apart, closer than Mutter's idle watch ever
    # fires between: the first must end the run, not the first pause after the typing.
    sleep 3
    for typed in $(seq 40); do
      kill -USR1 "$keys"
      sleep 0.25
      not_running "$saver" && break
    done
    not_running "$saver" || fail "the run went on through $typed keys typed without a pause"
    echo "the run ended after $typed keys"
    expect_exit "$saver" 1 "keys while another window had the keyboard"
    ;;
  compositor-gone)
    reporter=$(reporter_of "$saver")
    kill "$mutter_pid"
    expect_exit "$saver" 10 "the compositor went away"
    wait_for 5 not_running "$reporter" || fail "the reporter outlived the run"
    ;;
  watcher)
    type_key
    wait_for 10 has_no_run "$watcher" || fail "a key did not end the watcher's run"
    is_running "$watcher" || fail "the watcher ended with its run"
    wait_for 20 has_run "$watcher" || fail "the watcher did not start the run again"
    ;;
  *) fail "unknown case $case_name" ;;
esac
[ "$case_name" = toplevel ] || [ "$case_name" = watcher ] || flock -n "$running_lock" true || fail "the running state was left behind"
echo "PASS: mutter $case_name"
