#!/usr/bin/env bash
# The work areas the settings dialog is kept inside: each RandR monitor cut to the work area a
# window manager publishes on the root window (_NET_WORKAREA, one x y width height per desktop,
# the current one named by _NET_CURRENT_DESKTOP), for each case of the table below; the monitors
# whole where nothing is published. Needs WORK_AREAS, the program that prints what the backend
# reads.
source "$(dirname "$0")/session.sh"

start_xvfb -noreset -screen 0 1440x600x24
lay_out 1440x600 "*P:800x600+0+0" "S:640x512+800+0"

# publish NAME VALUES: a CARDINAL list on the root window; "" removes it.
publish() {
  if [ -z "$2" ]; then
    xprop -root -remove "$1"
  else
    xprop -root -f "$1" 32c -set "$1" "$2"
  fi
}

# what | _NET_WORKAREA | _NET_CURRENT_DESKTOP | the areas read, the primary's first
cases=(
  "nothing published|||0 0 800 600,800 0 1440 512"
  "a panel along the top|0,32,1440,568||0 32 800 600,800 32 1440 512"
  "a panel on the left|48,0,1392,600||48 0 800 600,800 0 1440 512"
  "panels top and left on the second desktop|0,0,1440,600,48,32,1392,568|1|48 32 800 600,800 32 1440 512"
  "an area that leaves nothing of the second monitor|0,24,800,576||0 24 800 600,800 0 1440 512"
)
for case in "${cases[@]}"; do
  IFS='|' read -r what area current expected <<<"$case"
  publish _NET_WORKAREA "$area"
  publish _NET_CURRENT_DESKTOP "$current"
  read_areas=$("$WORK_AREAS" | paste -s -d ,)
  [ "$read_areas" = "$expected" ] || fail "$what: read \"$read_areas\", expected \"$expected\""
done
echo "PASS: each monitor is cut to the published work area of the current desktop"
