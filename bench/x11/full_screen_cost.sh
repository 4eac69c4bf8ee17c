#!/usr/bin/env bash
# What the program costs under Xvfb, measured from outside, for one or more builds side by side:
#   - /s on a SCREEN-sized screen (1920x1080 unless told): CPU of the program and of the X server
#     over SECONDS, the CPU it used in its first second, the time from exec until the scene is on the screen, its peak resident memory
#     (VmHWM, with the anonymous, file-backed and shared parts of the resident set), and whether
#     GTK is mapped into it;
#   - /s at 7680x4320: peak resident memory;
#   - /p into a 152x112 host window and the settings dialog (/c): CPU of the program over SECONDS.
# Each build's program (and the dialog module beside it, where there is one) is copied into a
# folder of its own, so every run starts from the default settings. Each row is measured for every
# build in turn, so the columns meet the same load; repeat the whole command to see the noise.
#   bench/x11/full_screen_cost.sh [--seconds N] [--screen WIDTHxHEIGHT] BUILD-DIR [BUILD-DIR...]
# Each BUILD-DIR needs glimmerfall; the last one (the newest, when comparing before and after) also
# tests/glimmerfall-test-probe and tests/glimmerfall-test-host, which measure every build.
set -euo pipefail
seconds=20
screen=1920x1080
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2 ;;
    --screen) screen=$2 ;;
    *) break ;;
  esac
  shift 2
done
[ $# -gt 0 ] || set -- build
builds=()
for dir in "$@"; do builds+=("$(realpath "$dir")"); done
probe="${builds[-1]}/tests/glimmerfall-test-probe"
host="${builds[-1]}/tests/glimmerfall-test-host"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work" XDG_RUNTIME_DIR="$work"

# Starts Xvfb with the given screen and points DISPLAY at it; its pid in $server.
start_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$1" 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  pids+=("$server")
  until [ -s "$work/display" ]; do sleep 0.05; done
  export DISPLAY=":$(head -n1 "$work/display")"
  until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done
}
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

source "$(dirname "${BASH_SOURCE[0]}")/../cpu_ns.sh"

# A fresh copy of build $1's program (and its dialog module) in a folder of its own; prints it.
fresh_program() {
  local folder
  folder=$(mktemp -d "$work/program.XXXX")
  cp "$1/glimmerfall" "$folder/"
  cp "$1"/glimmerfall-*.so "$folder/" 2>/dev/null || true
  echo "$folder/glimmerfall"
}

# Starts the program with the given arguments; its pid in $program, the exec time in $started.
launch() {
  local path=$1
  shift
  started=$(date +%s%N)
  "$path" "$@" &
  program=$!
  pids+=("$program")
}

# CPU of process $1 over $seconds, in per cent of a core, after a settling pause of $2 seconds.
percent_over_run() {
  sleep "$2"
  local before after
  before=$(cpu_ns "$1")
  sleep "$seconds"
  after=$(cpu_ns "$1")
  awk -v a="$before" -v b="$after" -v s="$seconds" 'BEGIN { printf "%.2f\n", (b - a) / s / 1e7 }'
}

# The time (ns since the epoch, as date +%s%N) at which the scene shows on the screen: the probe
# polls a small sample of the root window every millisecond, so it hardly takes CPU from the
# program it times. A black screen has one colour, the photograph hundreds.
scene_shown_at() {
  "$probe" watch root 64
}

# Results by row and build, printed as a table at the end.
declare -A result
rows=()
record() {
  local row=$1 column=$2 value=$3
  [[ " ${rows[*]} " == *" $row "* ]] || rows+=("$row")
  result["$row|$column"]=$value
}

# /s in build $1's column: the first second and the first frame, then the steady run.
measure_full_screen() {
  local column=$1 path
  path=$(fresh_program "${builds[$column]}")
  launch "$path" /s
  shown=$(scene_shown_at)
  now=$(date +%s%N)
  remaining=$((1000000000 - (now - started)))
  [ "$remaining" -gt 0 ] && sleep "$(awk -v n="$remaining" 'BEGIN { print n / 1e9 }')"
  record "/s first frame on screen after exec (ms)" "$column" $(((shown - started) / 1000000))
  record "/s CPU in its first second (ms)" "$column" $(($(cpu_ns "$program") / 1000000))
  server_before=$(cpu_ns "$server")
  record "/s CPU while running (% of a core)" "$column" "$(percent_over_run "$program" 0)"
  server_after=$(cpu_ns "$server")
  record "X server CPU meanwhile (% of a core)" "$column" \
    "$(awk -v a="$server_before" -v b="$server_after" -v s="$seconds" \
      'BEGIN { printf "%.2f\n", (b - a) / s / 1e7 }')"
  status=/proc/$program/status
  record "/s VmHWM at $screen (MB)" "$column" \
    "$(awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' "$status")"
  record "/s resident anon/file/shmem (MB)" "$column" \
    "$(awk '/^RssAnon/ { a = $2 } /^RssFile/ { f = $2 } /^RssShmem/ { s = $2 }
      END { printf "%.1f/%.1f/%.1f\n", a / 1024, f / 1024, s / 1024 }' "$status")"
  record "/s shared libraries mapped" "$column" \
    "$(awk '$6 ~ /\.so/ { print $6 }' /proc/"$program"/maps | sort -u | wc -l)"
  record "/s has GTK mapped" "$column" \
    "$(grep -q 'libgtk-3' /proc/"$program"/maps && echo yes || echo no)"
  stop "$program"
}

# The preview in a 152x112 host.
measure_preview() {
  local column=$1 path window
  path=$(fresh_program "${builds[$column]}")
  coproc HOST { exec "$host" 152 112; }
  pids+=("$HOST_PID")
  read -r window <&"${HOST[0]}"
  launch "$path" /p "$window"
  record "/p in a 152x112 host (% of a core)" "$column" "$(percent_over_run "$program" 2)"
  stop "$program"
  stop "$HOST_PID"
}

# The settings dialog with its live preview.
measure_dialog() {
  local column=$1 path
  path=$(fresh_program "${builds[$column]}")
  launch "$path" /c
  record "dialog with its preview (% of a core)" "$column" "$(percent_over_run "$program" 3)"
  stop "$program"
}

# Row by row, build after build, so that the builds of one row meet the same load.
start_server "${screen}x24"
for measure in measure_full_screen measure_preview measure_dialog; do
  for column in "${!builds[@]}"; do "$measure" "$column"; done
done
stop "$server"

# Memory at 7680x4320: the peak once the scene is on the screen and a few seconds more have passed
# (the background cache is made by the first frame).
start_server 7680x4320x24
for column in "${!builds[@]}"; do
  path=$(fresh_program "${builds[$column]}")
  launch "$path" /s
  scene_shown_at >/dev/null
  sleep 3
  record "/s VmHWM at 7680x4320 (MB)" "$column" \
    "$(awk '/^VmHWM/ { printf "%.1f\n", $2 / 1024 }' /proc/"$program"/status)"
  stop "$program"
done
stop "$server"

printf '%-42s' "over ${seconds} s, Xvfb ${screen}"
for build in "${builds[@]}"; do printf ' %18s' "$(basename "$build")"; done
printf '\n'
for row in "${rows[@]}"; do
  printf '%-42s' "$row"
  for column in "${!builds[@]}"; do printf ' %18s' "${result["$row|$column"]}"; done
  printf '\n'
done
echo "while the display is asleep: Xvfb has no DPMS; the headless full-screen run test covers it"
