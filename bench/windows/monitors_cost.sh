#!/usr/bin/env bash
# What Glimmerfall.scr /s costs under Wine on two 1920x1080 monitors against one, side by side:
# the CPU time of the saver's process, of Wine's server and of the X server over SECONDS (default
# 20) of each layout, the two layouts taking turns ROUNDS times (default 2). The monitors come from
# the stand-in Xinerama of tests/windows/monitors.sh; the build is that of scripts/test-windows.sh.
#   bench/windows/monitors_cost.sh [BUILD-DIR] [SECONDS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build-win}")
seconds=${2:-20}
rounds=${3:-2}
work=$(mktemp -d)
mkdir -p "$work/run" "$work/lib"
cp "$build/Glimmerfall.scr" "$work/run/"
cc -std=c99 -shared -fPIC -o "$work/lib/libXinerama.so.1" "$root/tests/windows/xinerama_heads.c"

Xvfb -displayfd 3 -nolisten tcp -screen 0 3840x1080x24 3>"$work/display" >/dev/null 2>&1 &
server=$!
until [ -s "$work/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" LD_LIBRARY_PATH="$work/lib"
export XINERAMA_HEADS_FILE=$work/heads
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k 2>/dev/null || true
  wine reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /f >/dev/null 2>&1 || true
  wineserver -k 2>/dev/null || true
  kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1

# CPU seconds (user + system) a process has used so far.
cpu_seconds() {
  local fields
  read -ra fields <<<"$(sed 's/.*) //' "/proc/$1/stat")"
  awk -v ticks=$((fields[11] + fields[12])) -v hz="$(getconf CLK_TCK)" 'BEGIN { print ticks / hz }'
}
# The process that runs the saver's code (Wine's loader under the saver's name).
saver_process() {
  pgrep -f 'Glimmerfall.scr /s' | while read -r pid; do
    [ "$(readlink "/proc/$pid/exe")" != "$(command -v bash)" ] && echo "$pid"
  done | tail -n1
}

measure() {  # measure NAME HEADS
  echo "$2" >"$XINERAMA_HEADS_FILE"
  wineserver -k 2>/dev/null || true
  wineserver -p
  local wineserver_pid saver before_saver before_server before_wine
  wineserver_pid=$(pgrep -n wineserver)
  (cd "$work/run" && exec wine ./Glimmerfall.scr /s) >/dev/null 2>&1 &
  for _ in $(seq 100); do
    saver=$(saver_process)
    [ -n "$saver" ] && break
    sleep 0.1
  done
  sleep 3  # start-up and the pacing's first second
  before_saver=$(cpu_seconds "$saver")
  before_server=$(cpu_seconds "$server")
  before_wine=$(cpu_seconds "$wineserver_pid")
  sleep "$seconds"
  printf '%-12s saver %5.2f s  Xvfb %5.2f s  wineserver %5.2f s  (CPU over %s s)\n' "$1" \
    "$(awk -v a="$(cpu_seconds "$saver")" -v b="$before_saver" 'BEGIN { print a - b }')" \
    "$(awk -v a="$(cpu_seconds "$server")" -v b="$before_server" 'BEGIN { print a - b }')" \
    "$(awk -v a="$(cpu_seconds "$wineserver_pid")" -v b="$before_wine" 'BEGIN { print a - b }')" \
    "$seconds"
  xdotool key space
  sleep 1
}

for _ in $(seq "$rounds"); do
  measure "one monitor" "1920x1080+0+0"
  measure "two monitors" "1920x1080+0+0 1920x1080+1920+0"
done
