# shellcheck shell=bash
# Sourced by the idle watcher's tests: the run a watcher started is its child process.

# run_of WATCHER: the process id of the watcher's run, if one is going.
run_of() {
  ps --ppid "$1" -o pid= | tr -d ' '
}
has_run() {
  [ -n "$(run_of "$1")" ]
}
has_no_run() {
  [ -z "$(run_of "$1")" ]
}
