# shellcheck shell=bash
# Sourced by the idle watcher's tests on X11 and Wayland: the run a watcher started is its child
# process. The test says how a run shows itself by defining run_shows_scene.

# run_of WATCHER: the process id of the watcher's run, if one is going. A run that has ended but
# is not reaped yet (the watcher is busy, the machine loaded) is no run.
run_of() {
  ps --ppid "$1" -o pid=,stat= | awk '$2 !~ /^Z/ { print $1 }'
}
has_run() {
  [ -n "$(run_of "$1")" ]
}
has_no_run() {
  [ -z "$(run_of "$1")" ]
}

# expect_no_run_for SECONDS WATCHER WHAT: no run starts during those seconds.
expect_no_run_for() {
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    has_no_run "$2" || fail "a run started $3"
    sleep 0.2
  done
}

# expect_run_after_quiet WATCHER WHAT: no run in the first second of quiet, then one within 20 s
# that shows the scene.
expect_run_after_quiet() {
  expect_no_run_for 1 "$1" "before the idle time had passed ($2)"
  wait_for 20 has_run "$1" || fail "no run after $2"
  wait_for 30 run_shows_scene || fail "the run does not show the scene ($2)"
}
