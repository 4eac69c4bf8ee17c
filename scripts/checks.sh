# shellcheck shell=bash
# Sourced by the check scripts: counts and prints results, ends with the summary line, and gives
# Wine a display of its own.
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
# wine_display FIRST LAST PREFIX: an Xvfb of our own on the first free display number in FIRST..LAST
# (a range set aside for the caller), with Wine pointed at it and at PREFIX; both stop when the
# script ends.
wine_display() {
  local display
  for display in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
  done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  wine_xvfb_pid=$!
  export DISPLAY=":$display"
  export WINEPREFIX=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true; kill "$wine_xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
