# shellcheck shell=bash
# Sourced by the check scripts: counts and prints results, and ends with the summary line.
passed=0
failed=0
report() {  # report STATUS TEXT
  if [ "$1" -eq 0 ]; then
    echo "ok: $2"
    passed=$((passed + 1))
  else
    echo "FAILED: $2"
    failed=$((failed + 1))
  fi
}
# check TEXT COMMAND...: reports whether the command succeeds (its output shown when it does not).
check() {
  local text=$1 output status=0
  shift
  output=$("$@" 2>&1) || status=$?
  report $status "$text"
  [ $status -eq 0 ] || printf '%s\n' "$output" | tail -30
}
summary() {  # summary NAME: the closing line; fails when any check did
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
