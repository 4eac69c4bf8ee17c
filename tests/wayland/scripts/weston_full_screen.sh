#!/usr/bin/env bash
# /s on weston 10 (headless, its GL renderer on the software rasteriser), which has no layer shell:
# the run is an xdg toplevel made fullscreen, and its output at scale 2 (320x240 logical, 640x480
# real) shows the scene at its pixel size. weston lets no client type keys, so the key path is
# tested on sway and KWin only. (With weston's pixman renderer, screenshots of a fullscreen
# toplevel come out black, so the GL one is used.)
source "$(dirname "$0")/session.sh"

printf '[core]\nidle-time=0\n[shell]\nlocking=false\npanel-position=none\n' >"$work/weston.ini"
chown "$test_user:" "$work/weston.ini"
# --debug: the screenshot protocol is offered only then.
start_as_user weston_pid weston --backend=headless-backend.so --use-gl --width=320 --height=240 \
  --scale=2 --socket=wayland-weston --debug --config="$work/weston.ini" --log="$work/weston.log"
wayland_display=wayland-weston
wait_for 20 test -S "$work/run/wayland-weston" || fail "weston did not start"

# weston-screenshooter writes into its working folder; the alpha it reports for our XRGB pixels is
# not theirs.
screenshot() {
  local folder
  folder=$(mktemp -d "$work/shot.XXXXXX")
  chown "$test_user:" "$folder"
  as_user sh -c 'cd "$1" && weston-screenshooter' sh "$folder" >/dev/null || return 1
  convert "$folder"/wayland-screenshot*.png -alpha off png:-
  rm -rf "$folder"
}

start_as_user saver "$GLIMMERFALL" /s
wait_for 30 output_matches_render headless 640x480 ||
  fail "the output (scale 2) does not show the scene at its pixel size"
sleep 1
is_running "$saver" || fail "the run ended by itself"
echo "PASS: weston outputs"
