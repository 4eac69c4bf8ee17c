# shellcheck shell=bash
# Sourced by the backend tests' session scripts, after they have made $work and started_pids: every
# process a test started is stopped by its id when the test ends, and its work folder goes with it.

end_session() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap end_session EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for SECONDS COMMAND...: true as soon as the command succeeds, false after SECONDS times
# $GLIMMERFALL_TEST_PATIENCE (3 unless set). The tests give the time an idle machine needs; a busy
# one (a whole suite at -j$(nproc) beside other builds) takes several times that, and a wait that
# ends only when something never comes costs nothing while things work.
wait_for() {
  local deadline=$((SECONDS + $1 * ${GLIMMERFALL_TEST_PATIENCE:-3}))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# is_running PID: alive, not a zombie waiting to be reaped.
is_running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [ "$(echo "${stat##*) }" | cut -c1)" != Z ]
}

not_running() {
  ! is_running "$1"
}

# expect_exit PID SECONDS WHAT: the process must have ended within SECONDS, with status 0.
expect_exit() {
  local pid=$1 seconds=$2 what=$3 status=0
  wait_for "$seconds" not_running "$pid" || fail "still running ${seconds}s after $what"
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after $what"
}
