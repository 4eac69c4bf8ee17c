#!/usr/bin/env bash
# /s on a headless sway, as a native Wayland client: every output shows the scene at its own pixel
# density (an output at scale 2 included), a key typed during the run ends it with status 0 and
# never reaches the window that had the keyboard, an output added during the run gets a scene of
# its own, and the compositor going away ends the run with status 0, as SIGHUP does. A compositor
# that drops the first connections (a stand-in relaying to sway) is tried again until it takes one
# (late). Pointer moves of 1 pixel (across
# the seam between the outputs too) do not end it; a click or a move of 2 pixels does.
# An output rescaled during the run keeps being covered at its pixel density. When the primary
# output (whose frame callbacks pace the run) goes away, the run goes on and the other output keeps
# being drawn.
#   sway_full_screen.sh outputs|key|output-added|output-removed|rescale|compositor-gone|sighup|late|
#                       click|move
source "$(dirname "$0")/session.sh"
case_name=$1

if [ "$case_name" = output-removed ]; then
  # sway 1.7 can neither unplug nor disable a headless output (wlroots refuses the commit). A sway
  # nested in the headless one has outputs that are windows there, and closing one removes it: the
  # run gets WL-1 (320x240) and WL-2 at scale 2 (160x120 logical, 320x240 real) beside it.
  start_sway 'for_window [app_id="wlroots"] floating enable, border none, resize set 320 240'
  outer_socket=$sway_socket
  outer_display=$wayland_display
  printf 'xwayland disable\n' >"$work/nested.config"
  chown "$test_user:" "$work/nested.config"
  start_as_user nested_pid WLR_BACKENDS=wayland WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/nested.config"
  nested_socket() { compgen -G "$work/run/sway-ipc.*" | grep -vx "$outer_socket"; }
  in_outer() {
    local sway_socket=$outer_socket wayland_display=$outer_display
    "$@"
  }
  output_gone() { ! as_user swaymsg -t get_outputs | jq -e ".[] | select(.name == \"$1\")"; }
  wait_for 20 nested_socket || fail "the nested sway did not start"
  sway_socket=$(nested_socket)
  nested_display=$(compgen -G "$work/run/wayland-*[0-9]" | grep -vx "$work/run/$outer_display")
  wayland_display=$(basename "$nested_display")
  wait_for 20 as_user swaymsg -t get_outputs || fail "the nested sway does not answer"
  sway_command create_output
  sway_command output WL-2 scale 2
  first=WL-1 first_size=320x240 second=WL-2 second_size=320x240
else
  start_sway
  # Beside the first output, one at scale 2: 240x180 logical pixels, 480x360 real ones.
  sway_command create_output
  sway_command output HEADLESS-2 mode 480x360 scale 2 position 640 0
  first=HEADLESS-1 first_size=640x480 second=HEADLESS-2 second_size=480x360
fi

if [ "$case_name" = key ]; then
  start_as_user witness "$KEY_WITNESS" >"$work/witness.log"
  wait_for 10 grep -q . "$work/witness.log" || true
  # The witness has the keyboard before the run: it sees a key typed now.
  as_user wtype -s 300 k
  wait_for 10 grep -q '^key' "$work/witness.log" || fail "the witness never had the keyboard"
  before=$(grep -c '^key' "$work/witness.log")
fi

# The layout: HEADLESS-1 at 0,0 and HEADLESS-2 (240x180 logical) at 640,0.
pointer() {
  as_user "$POINTER" layout 880 480 pause 700 "$@"
}
if [ "$case_name" = click ] || [ "$case_name" = move ]; then
  pointer move 630 100
fi

if [ "$case_name" = late ]; then
  start_as_user relay python3 "$LATE_SERVER" path "$work/run/$wayland_display" 3 \
    "$work/run/wayland-late" "$work/dropped"
  wait_for 10 test -S "$work/run/wayland-late" || fail "the stand-in compositor did not start"
  wayland_display=wayland-late start_as_user saver "$GLIMMERFALL" /s
else
  start_as_user saver "$GLIMMERFALL" /s
fi
wait_for 30 output_matches_render "$first" "$first_size" || fail "$first does not show the scene"
wait_for 30 output_matches_render "$second" "$second_size" ||
  fail "$second (scale 2) does not show the scene at its pixel size"
flock -n "$running_lock" true && fail "the running state is not held during the run"

case "$case_name" in
  outputs)
    grep -q libgtk-3 "/proc/$saver/maps" && fail "/s mapped GTK, which only the dialog needs"
    sleep 1
    is_running "$saver" || fail "the run ended by itself"
    ;;
  key)
    # One key: once the run has ended, the window under it has the keyboard again.
    as_user wtype -s 300 s
    expect_exit "$saver" 10 "a key"
    sleep 0.5
    [ "$(grep -c '^key' "$work/witness.log")" = "$before" ] ||
      fail "keys typed during the run reached the window under it"
    as_user wtype -s 300 k
    wait_for 10 test "$(grep -c '^key' "$work/witness.log")" -gt "$before" ||
      fail "after the run the window under it did not have the keyboard again"
    ;;
  output-added)
    sway_command create_output
    sway_command output HEADLESS-3 mode 400x300 position 0 480
    wait_for 30 output_matches_render HEADLESS-3 400x300 || fail "the added output got no scene"
    is_running "$saver" || fail "the run ended when an output was added"
    ;;
  output-removed)
    # The primary output, whose frame callbacks pace the run, goes. The other is then rescaled: the
    # scene must be drawn anew to fill it at its new logical size.
    in_outer sway_command '[title="wlroots - WL-1"] kill'
    wait_for 10 output_gone WL-1 || fail "WL-1 was not removed"
    sleep 1
    is_running "$saver" || fail "the run ended when an output was removed"
    sway_command output WL-2 scale 1
    sleep 1
    wait_for 30 output_matches_render WL-2 320x240 || fail "the remaining output is no longer drawn"
    is_running "$saver" || fail "the run ended after an output was removed"
    ;;
  click | move)
    steps=()
    for x in $(seq 631 650); do steps+=(move "$x" 100 pause 30); done
    pointer "${steps[@]}"
    sleep 1
    is_running "$saver" || fail "moves of 1 pixel across the seam ended the run"
    if [ "$case_name" = click ]; then pointer click; else pointer move 652 100; fi
    expect_exit "$saver" 10 "$case_name"
    ;;
  rescale)
    # Back to scale 1: the same pixels now span 480x360 logical ones, and the scene must fill them.
    sway_command output HEADLESS-2 scale 1
    sleep 1
    wait_for 30 output_matches_render HEADLESS-2 480x360 || fail "the rescaled output lost its scene"
    is_running "$saver" || fail "the run ended when an output was rescaled"
    ;;
  compositor-gone)
    kill "$sway_pid"
    expect_exit "$saver" 10 "the compositor went away"
    ;;
  sighup)
    kill -HUP "$saver"
    expect_exit "$saver" 10 "SIGHUP"
    ;;
  late)
    [ "$(wc -l <"$work/dropped")" -eq 3 ] || fail "the stand-in dropped not 3 connections"
    kill -TERM "$saver"
    expect_exit "$saver" 10 "SIGTERM"
    ;;
  *) fail "unknown case $case_name" ;;
esac
case "$case_name" in outputs | output-added | output-removed | rescale) ;; *)
  flock -n "$running_lock" true || fail "the running state was left behind"
  ;;
esac
echo "PASS: sway $case_name"
