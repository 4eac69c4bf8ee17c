#!/usr/bin/env bash
# /s on several RandR 1.5 monitors of one screen (made with xrandr --setmonitor): each monitor shows
# the whole photograph stretched to its own size (its region of the screen compared with the render
# tool's picture at that size), nothing else shows the desktop, 1-pixel moves across a seam do not
# end the run, and a click or a 2-pixel move on a monitor other than the primary does (status 0).
# The other cases change the desktop under a running saver: another client maps or raises a window
# (it must not stay visible), the screen grows and monitors come and go, and a monitor's height
# alone changes.
#   monitors.sh side-by-side|left-of-primary|gap|window-mapped-later|screen-grows|primary-grows-taller
source "$(dirname "$0")/session.sh"
case_name=$1

# One gift of the smallest size, so that each monitor is the photograph but for a few pixels.
mkdir -p "$XDG_CONFIG_HOME/glimmerfall"
printf '1\r\n0.0333\r\n' >"$XDG_CONFIG_HOME/glimmerfall/Glimmerfall_saver.cfg"

shoot() {
  import -window root "$work/shot.png"
}

# region_matches_render WxH+X+Y: that part of the last shot is the render tool's picture at that
# size but for under 1% of its pixels (the one gift).
# The scene of a monitor larger than 800x600 shows the stretched photograph for its first seconds
# and the room painted for its size once that is there: either counts.
region_matches_render() {
  local size=${1%%+*} differing kind
  convert "$work/shot.png" -crop "$1" +repage "$work/region.png"
  for kind in stock painted; do
    [ -e "$work/render-$kind-$size.png" ] ||
      "$RENDER" --size "$size" --gifts 0 --frames 1 $([ $kind = painted ] && echo --painted-room) \
        --out "$work/render-$kind-$size.png" >/dev/null
    differing=$(compare -metric AE "$work/region.png" "$work/render-$kind-$size.png" null: 2>&1) ||
      true
    [ "$differing" -lt $((${size%x*} * ${size#*x} / 100)) ] && return 0
  done
  return 1
}

# monitors_show_their_scenes GEOMETRY...: a fresh shot in which every region matches.
monitors_show_their_scenes() {
  local geometry
  shoot
  for geometry in "$@"; do
    region_matches_render "$geometry" || return 1
  done
}

# region_is_black WxH+X+Y: nothing but black there in the last shot.
region_is_black() {
  [ "$(convert "$work/shot.png" -crop "$1" +repage -format '%k %[fx:maxima.r+maxima.g+maxima.b]' info:)" = "1 0" ]
}

# origin WxH+X+Y: "X Y".
origin() {
  local offset=${1#*+}
  echo "${offset%+*} ${offset#*+}"
}

# cross_seam X1 X2 Y: the pointer walks from X1 to X2 one pixel per step.
cross_seam() {
  local x=$1 step
  step=$(($2 > $1 ? 1 : -1))
  xdotool mousemove "$x" "$3"
  while [ "$x" -ne "$2" ]; do
    x=$((x + step))
    xdotool mousemove "$x" "$3"
  done
}

start_saver() {
  start_in_background saver "$GLIMMERFALL" /s
  wait_for 30 shows_scene root || fail "the scene did not cover the screen"
}

# layout_case SCREEN PRIMARY OTHER UNCOVERED SEAM_FROM SEAM_TO: the pictures, black where no
# monitor is (UNCOVERED, at least 60 x 60), the seam, then a click on the other monitor; a second
# run ends on a 2-pixel move there.
layout_case() {
  local screen=$1 primary=$2 other=$3 uncovered=$4 from=$5 to=$6
  local other_geometry=${other#*:} x y
  start_xvfb -noreset -screen 0 "${screen}x24"
  lay_out "$screen" "*$primary" "$other"
  # Another program's window where no monitor is: the saver covers it all the same.
  start_host host 60 60
  xdotool windowmove "$host" $(origin "$uncovered")
  start_saver
  wait_for 20 monitors_show_their_scenes "${primary#*:}" "$other_geometry" ||
    fail "a monitor does not show the photograph at its own size"
  region_is_black "$uncovered" || fail "the area no monitor shows is not black"
  cross_seam "$from" "$to" 300
  expect_running "$saver" "1-pixel moves across the seam"
  xdotool click 1
  expect_exit "$saver" 30 "a click on the other monitor"

  x=${other_geometry#*+}
  y=${x#*+}
  x=${x%+*}
  xdotool mousemove $((x + 100)) $((y + 100))
  start_saver
  xdotool mousemove $((x + 101)) $((y + 100))
  expect_running "$saver" "the first move"
  xdotool mousemove $((x + 103)) $((y + 100))
  expect_exit "$saver" 30 "a 2-pixel move on the other monitor"
  flock -n "$running_lock" true || fail "the running state was left behind"
  echo "PASS: $case_name: every monitor shows its scene and input on either ends the run"
}

case "$case_name" in
  side-by-side)
    layout_case 1440x600 P:800x600+0+0 S:640x512+800+0 640x88+800+512 796 804
    ;;
  left-of-primary)
    layout_case 1440x600 S:640x512+0+0 P:800x600+640+0 640x88+0+512 644 636
    ;;
  gap)
    layout_case 1540x600 P:800x600+0+0 S:640x512+900+0 100x600+800+0 796 904
    ;;
  window-mapped-later)
    start_xvfb -noreset -screen 0 1440x600x24
    lay_out 1440x600 "*P:800x600+0+0" "S:640x512+800+0"
    start_saver
    start_host host 300 200
    # Looked at again on each try: the saver may take a moment to come back on top.
    no_magenta() { [ "$(look root magenta)" -eq 0 ]; }
    wait_for 5 no_magenta || fail "a window mapped later stays above the saver"
    xdotool windowmove "$host" 900 100 windowraise "$host"
    sleep 0.5
    [ "$(look root magenta)" -eq 0 ] || fail "a window raised later stays above the saver"
    xdotool key a
    expect_exit "$saver" 30 "a key"
    echo "PASS: windows mapped or raised during the run are covered again"
    ;;
  screen-grows)
    start_xvfb -noreset -screen 0 1600x700x24
    lay_out 1440x600 "*P:800x600+0+0" "S:640x512+800+0"
    start_saver
    xrandr --fb 1600x700 --dpi 96
    # Another program's window in the new area, on no monitor.
    start_host host 150 90
    xdotool windowmove "$host" 1445 605
    wait_for 10 eval 'shoot && region_is_black 160x700+1440+0 && region_is_black 1600x100+0+600' ||
      fail "the area the screen grew by shows the desktop"
    xrandr --setmonitor T "$(physical 160x700+1440+0)" none
    wait_for 20 monitors_show_their_scenes 800x600+0+0 640x512+800+0 160x700+1440+0 ||
      fail "a monitor added during the run has no scene of its size"
    xrandr --delmonitor S
    wait_for 10 eval 'shoot && region_is_black 640x512+800+0' ||
      fail "a monitor removed during the run still shows its scene"
    monitors_show_their_scenes 800x600+0+0 160x700+1440+0 || fail "the other monitors lost their scenes"
    xdotool key a
    expect_exit "$saver" 30 "a key"
    echo "PASS: the saver follows the screen growing and monitors coming and going"
    ;;
  primary-grows-taller)
    start_xvfb -noreset -screen 0 1440x600x24
    lay_out 1440x600 "*P:800x512+0+0" "S:640x512+800+0"
    start_saver
    # Xvfb replaces a monitor only by deleting it and setting it anew; the saver is held still
    # meanwhile, so that it sees one change: the same monitor, taller.
    kill -STOP "$saver"
    xrandr --delmonitor P
    xrandr --setmonitor "*P" "$(physical 800x600+0+0)" none
    kill -CONT "$saver"
    wait_for 20 monitors_show_their_scenes 800x600+0+0 640x512+800+0 ||
      fail "a monitor whose height alone changed has no scene of its new size"
    xdotool key a
    expect_exit "$saver" 30 "a key"
    echo "PASS: a monitor whose bottom edge alone moves gets a scene of its new size"
    ;;
  *) fail "unknown case $case_name" ;;
esac
