#!/usr/bin/env bash
# The watcher on KDE's KWin 5.27, which offers both idle protocols: it takes the standard one,
# ext_idle_notifier_v1, with the idle delay as its timeout; "glimmerfall -idle 0.05" (3 s) starts
# the run after 3 s without input, a key (KWin's fake input) ends it, and the watcher starts it
# again after the next 3 s.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../common/watcher_runs.sh"
start_kwin

run_shows_scene() {
  output_matches_render Virtual-0 640x480
}

# The protocol log tells which notification the watcher asked for (its run's, asked with a
# timeout of one second, goes to the same log).
start_as_user watcher env WAYLAND_DEBUG=1 "$GLIMMERFALL" -idle 0.05 2>"$work/protocol.log"
expect_run_after_quiet "$watcher" "the watcher started"
grep -q 'ext_idle_notifier_v1@[0-9]*\.get_idle_notification(new id ext_idle_notification_v1@[0-9]*, 3000,' \
  "$work/protocol.log" || fail "the watcher did not ask ext_idle_notifier_v1 for a 3 s notification"
as_user "$FAKE_KEY" 37
wait_for 15 has_no_run "$watcher" || fail "a key did not end the run"
is_running "$watcher" || fail "the watcher ended with its run"
expect_run_after_quiet "$watcher" "the key that ended the run"
echo "PASS: kwin idle watcher"
