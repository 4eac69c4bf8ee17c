#!/usr/bin/env bash
# Glimmerfall.scr /s on two monitors under Wine, for each layout of the table below. Xvfb has one
# head; Wine, told not to use XRandR, reads its monitors through Xinerama, and a stand-in
# libXinerama.so.1 built here and found first on LD_LIBRARY_PATH reports the layout's heads.
# Checked for each layout: Wine lists the monitors; another program's window over the whole virtual
# screen is covered by the run, on the second monitor and in the gaps beside the monitors alike;
# every monitor shows the photograph stretched to its own size (its region of a screenshot against
# the render tool's picture at that size, one gift each); the layout's input on the second monitor
# ends the run with status 0, and 1-pixel moves across the seam do not. Then a monitor plugged in
# during a run is covered with a scene of its own. Last, with panels published on the root window
# as a window manager does (_NET_WORKAREA), the backend reads each monitor's work area, not the
# whole monitor.
#   monitors.sh BUILD_DIR   (scripts/test-windows.sh runs it on its build and Wine prefix)
# Prints ok/FAILED lines and exits non-zero when one failed. Screenshots land in
# BUILD_DIR/wine-checks/monitors/.
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")" && pwd)
checks=$build/wine-checks/monitors
probe=$build/tests/desktop_probe.exe
work_areas=$build/tests/work_areas_probe.exe
render=$build/glimmerfall-render.exe
rm -rf "$checks"
mkdir -p "$checks/run" "$checks/lib"
cp "$build/Glimmerfall.scr" "$checks/run/"
scr=$checks/run/Glimmerfall.scr
# One gift per monitor, so a monitor's region is the photograph but for one small box.
printf '1\r\n0.5\r\n' >"$checks/run/Glimmerfall_saver.cfg"

cc -std=c99 -shared -fPIC -o "$checks/lib/libXinerama.so.1" "$source_dir/xinerama_heads.c"

# Heads as Xvfb's root sees them, primary first, and the input that ends the run on the second
# one ("move" crosses the primary's left edge, so it needs the second monitor on that side).
#   name        heads                                   ending
layouts=(
  "right      1920x1080+0+0|1280x1024+1920+0         click"
  "left       1920x1080+1280+0|1280x1024+0+0         move"
  "above      1920x1080+0+1024|1280x1024+320+0       key"
)

passed=0
failed=0
report() {  # report STATUS TEXT...
  local status=$1
  shift
  if [ "$status" -eq 0 ]; then
    echo "ok: $*"
    passed=$((passed + 1))
  else
    echo "FAILED: $*"
    failed=$((failed + 1))
  fi
}

# -noreset: a property published on the root window stays while no client is connected. The
# server picks a free display number itself and tells it once it listens.
Xvfb -displayfd 3 -screen 0 3200x2104x24 -nolisten tcp -noreset 3>"$checks/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do [ -s "$checks/display" ] && break; sleep 0.1; done
[ -s "$checks/display" ] || {
  kill "$xvfb_pid" 2>/dev/null || true
  echo "FAILED: Xvfb did not start" >&2
  exit 1
}
export DISPLAY=":$(head -n1 "$checks/display")" LD_LIBRARY_PATH="$checks/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
export XINERAMA_HEADS_FILE=$checks/heads
probe_pid=""
finish() {
  [ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  wine reg delete 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /f >/dev/null 2>&1 || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
trap "exit 1" INT TERM
for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The prefix of scripts/test-windows.sh, made here when this runs alone.
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix} WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >/dev/null 2>&1

# Waits up to $1 seconds for a command to succeed.
wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
ended_within() {  # ended_within PID SECONDS
  wait_for "$2" eval "! kill -0 $1 2>/dev/null"
}
colours_at() {  # colours_at WxH+X+Y
  import -window root -crop "$1" +repage png:- 2>/dev/null | identify -format '%k' - 2>/dev/null ||
    echo 0
}
shows_scene() {  # shows_scene WxH+X+Y
  [ "$(colours_at "$1")" -gt 100 ]
}
# The pixels of pure magenta in an image.
magenta_pixels() {  # magenta_pixels IMAGE
  convert "$1" -alpha off -fill black +opaque '#FF00FF' -fill white -opaque '#FF00FF' \
    -format '%[fx:mean*w*h]' info: | awk '{ printf "%.0f\n", $1 }'
}
# The pixels that differ between two images of one size; nothing when they cannot be compared.
differing_pixels() {  # differing_pixels IMAGE IMAGE
  local count
  count=$(compare -metric AE "$1" "$2" null: 2>&1) || [ $? -eq 1 ] || return 0
  awk '$1 ~ /^[0-9.e+]+$/ { printf "%d\n", $1 }' <<<"$count"
}

# The render tool's picture of each monitor size, made once: the stretched photograph, or with
# `painted` the room painted for the size.
reference() {  # reference WxH [painted]: prints the picture's path
  local picture=$checks/render-$1${2:+-$2}.png
  if [ ! -f "$picture" ]; then
    (cd "$checks" && wine "$render" --size "$1" --gifts 1 --frames 1 ${2:+--painted-room} \
      --out "$(basename "$picture")" >/dev/null 2>&1) || true
  fi
  echo "$picture"
}
# A monitor larger than 800x600 shows the stretched photograph for its first seconds and the room
# painted for it once that is there: the pixels that differ from the nearer of the two.
differing_from_scene() {  # differing_from_scene IMAGE WxH
  local stock painted
  stock=$(differing_pixels "$1" "$(reference "$2")")
  painted=$(differing_pixels "$1" "$(reference "$2" painted)")
  if [ -n "$stock" ] && { [ -z "$painted" ] || [ "$stock" -le "$painted" ]; }; then
    echo "$stock"
  else
    echo "$painted"
  fi
}

for layout in "${layouts[@]}"; do
  read -r name heads ending <<<"$layout"
  IFS='|' read -r primary second <<<"$heads"
  # WxH+X+Y into parts; Windows places the primary at 0,0.
  IFS='x+' read -r pw ph px py <<<"$primary"
  IFS='x+' read -r sw sh sx sy <<<"$second"
  left=$((sx - px))
  top=$((sy - py))
  # The virtual screen: the rectangle around both monitors, gaps included, in Windows' coordinates
  # and as a region of Xvfb's root.
  vl=$((left < 0 ? left : 0))
  vt=$((top < 0 ? top : 0))
  vr=$((left + sw > pw ? left + sw : pw))
  vb=$((top + sh > ph ? top + sh : ph))
  virtual_region=$((vr - vl))x$((vb - vt))+$((vl + px))+$((vt + py))
  echo "$primary $second" >"$XINERAMA_HEADS_FILE"
  wineserver -k 2>/dev/null || true
  wineserver -p

  listed=$(wine "$probe" monitors 2>/dev/null | tr -d '\r' | tr '\n' ',')
  expected="0 0 $pw $ph primary,$left $top $((left + sw)) $((top + sh)),"
  report "$([ "$listed" = "$expected" ] && echo 0 || echo 1)" \
    "$name: Wine lists the two monitors ($listed)"

  wine "$probe" window "$vl" "$vt" "$vr" "$vb" >"$checks/$name-window.log" 2>&1 &
  probe_pid=$!
  status=1
  if wait_for 30 grep -q 'window shown' "$checks/$name-window.log"; then
    sleep 1
    import -window root -crop "$virtual_region" +repage "$checks/$name-before.png"
    [ "$(magenta_pixels "$checks/$name-before.png")" -eq $(((vr - vl) * (vb - vt))) ] && status=0
  fi
  report $status "$name: another program's window fills the virtual screen before the run"

  # The pointer rests where the ending input starts: moving it there during the run would end it.
  seam_y=$((py + ph / 2))
  case "$ending" in
    move) xdotool mousemove $((px + 3)) "$seam_y" ;;
    *) xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2)) ;;
  esac
  wine "$scr" /s >/dev/null 2>&1 &
  saver_pid=$!
  status=1
  wait_for 60 shows_scene "$primary" && wait_for 10 shows_scene "$second" && status=0
  report $status "$name: /s shows a scene on both monitors"
  sleep 1
  import -window root "$checks/$name-run.png"
  for head in "$primary" "$second"; do
    size=${head%%+*}
    convert "$checks/$name-run.png" -crop "$head" +repage "$checks/$name-$size.png"
    differing=$(differing_from_scene "$checks/$name-$size.png" "$size")
    area=$((${size%x*} * ${size#*x}))
    # Two single gifts at different places differ; a photograph stretched wrong differs almost
    # everywhere.
    report "$([ -n "$differing" ] && [ "$differing" -lt $((area / 100)) ] && echo 0 || echo 1)" \
      "$name: the monitor at $head shows the photograph at its size" \
      "(${differing:-no comparison}, of $area pixels differ)"
  done
  convert "$checks/$name-run.png" -crop "$virtual_region" +repage "$checks/$name-virtual.png"
  report "$([ "$(magenta_pixels "$checks/$name-virtual.png")" -eq 0 ] && echo 0 || echo 1)" \
    "$name: nothing of the other program's window is left visible, in the gaps neither"

  case "$ending" in
    click) xdotool click 1 ;;
    key) xdotool key b ;;
    move)
      # Across the seam between the two monitors one pixel at a time, then two pixels at once.
      for step in 1 2 3 4 5 6; do
        xdotool mousemove $((px + 3 - step)) "$seam_y"
        sleep 0.05
      done
      sleep 0.5
      report "$(kill -0 "$saver_pid" 2>/dev/null && echo 0 || echo 1)" \
        "$name: 1-pixel moves across the seam do not end the run"
      xdotool mousemove $((px - 5)) "$seam_y"
      ;;
  esac
  status=1
  if ended_within "$saver_pid" 15; then
    wait "$saver_pid" && status=0
  fi
  report $status "$name: a $ending on the second monitor ends the run with status 0"
  kill "$saver_pid" 2>/dev/null || true
  kill "$probe_pid" 2>/dev/null || true
  probe_pid=""
done

# A monitor plugged in during the run: Wine reads the heads again when the display settings are
# taken anew and tells the saver's window; the new monitor then shows a scene of its own and a
# click there ends the run.
primary=1920x1080+0+0
second=1280x1024+1920+0
echo "$primary" >"$XINERAMA_HEADS_FILE"
wineserver -k 2>/dev/null || true
wineserver -p
xdotool mousemove 2560 512
wine "$scr" /s >/dev/null 2>&1 &
saver_pid=$!
wait_for 60 shows_scene "$primary" || true
echo "$primary $second" >"$XINERAMA_HEADS_FILE"
status=1
wine "$probe" redetect >/dev/null 2>&1 && wait_for 30 shows_scene "$second" && status=0
report $status "plugged: a monitor plugged in during the run shows a scene"
sleep 1
import -window root -crop "$second" +repage "$checks/plugged-1280x1024.png"
differing=$(differing_from_scene "$checks/plugged-1280x1024.png" 1280x1024)
report "$([ -n "$differing" ] && [ "$differing" -lt $((1280 * 1024 / 100)) ] && echo 0 || echo 1)" \
  "plugged: the new monitor shows the photograph at its size" \
  "(${differing:-no comparison}, of $((1280 * 1024)) pixels differ)"
xdotool click 1
status=1
if ended_within "$saver_pid" 15; then
  wait "$saver_pid" && status=0
fi
report $status "plugged: a click on the new monitor ends the run with status 0"
kill "$saver_pid" 2>/dev/null || true

# Work areas: Wine cuts each monitor to the work area published on the root window when it reads
# the monitors, so the server is started anew after publishing it.
#   name          _NET_WORKAREA      work areas expected, the primary's first
work_area_cases=(
  "bottom-bar    0,0,3200,1040      0 0 1920 1040,1920 0 3200 1024"
  "top-and-left  48,32,3152,1048    48 32 1920 1080,1920 32 3200 1024"
)
echo "1920x1080+0+0 1280x1024+1920+0" >"$XINERAMA_HEADS_FILE"
for case in "${work_area_cases[@]}"; do
  read -r name area expected <<<"$case"
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
  wineserver -k 2>/dev/null || true
  wineserver -p
  listed=$(wine "$work_areas" 2>/dev/null | tr -d '\r' | paste -s -d ,)
  report "$([ "$listed" = "$expected" ] && echo 0 || echo 1)" \
    "work areas, $name: the backend reads each monitor's work area ($listed)"
done
xprop -root -remove _NET_WORKAREA

echo "monitors: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
