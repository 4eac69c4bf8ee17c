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
# wine_display PREFIX: an Xvfb of our own on a display number it picks itself (so that checks
# running beside it, from this checkout or another, never meet on one), with Wine pointed at it
# and at PREFIX; both stop when the script ends.
wine_display() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  wine_xvfb_pid=$!
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  trap 'wineserver -k 2>/dev/null || true; kill "$wine_xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 600); do [ -s "$number" ] && break; sleep 0.1; done
  [ -s "$number" ] || { echo "wine_display: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$number")"
  export DISPLAY
  rm -f "$number"
  for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# wine_folder NAME: the folder a Windows environment variable names, as a path here.
wine_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')"; }
