#!/usr/bin/env bash
# The compositor's idle notifications on a headless sway (which offers KDE's idle protocol) in a
# Wayland-only session: no X server, no session bus.
# The watcher ("glimmerfall -idle 0.05", 3 s) starts the run after 3 s without input; a key ends
# it and the watcher starts it again after the next 3 s. sway's inhibit_idle on a visible window
# keeps it off. SIGTERM ends the watcher and its run with status 0, and so does the compositor
# going away.
# The run's backstop: an overlay that holds the keyboard when /s starts leaves the saver without it,
# and a key still ends the run; while the run has the keyboard, 1-pixel pointer moves after an idle
# spell do not end it.
#   sway_idle.sh watcher|inhibit|sigterm|compositor-gone|backstop|focused-jiggle
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../common/watcher_runs.sh"
case_name=$1
start_sway

run_shows_scene() {
  output_matches_render HEADLESS-1 640x480
}

pointer() {
  as_user "$POINTER" layout 640 480 pause 700 "$@"
}

case "$case_name" in
  watcher)
    start_as_user watcher "$GLIMMERFALL" -idle 0.05
    expect_run_after_quiet "$watcher" "the watcher started"
    flock -n "$running_lock" true && fail "the running state is not held during the run"
    as_user wtype -s 300 k
    wait_for 15 has_no_run "$watcher" || fail "a key did not end the run"
    is_running "$watcher" || fail "the watcher ended with its run"
    expect_run_after_quiet "$watcher" "the key that ended the run"
    ;;
  inhibit)
    start_as_user witness "$KEY_WITNESS" >"$work/witness.log"
    wait_for 10 as_user swaymsg '[app_id=glimmerfall-key-witness] inhibit_idle open' ||
      fail "the witness window did not appear"
    start_as_user watcher "$GLIMMERFALL" -idle 0.05
    expect_no_run_for 8 "$watcher" "while a visible window inhibited idle"
    sway_command '[app_id=glimmerfall-key-witness] inhibit_idle none'
    wait_for 20 has_run "$watcher" || fail "no run once the inhibitor was gone"
    ;;
  sigterm)
    start_as_user watcher "$GLIMMERFALL" -idle 0.05
    wait_for 20 has_run "$watcher" || fail "no run after 3 s without input"
    run=$(run_of "$watcher")
    kill -TERM "$watcher"
    expect_exit "$watcher" 15 "SIGTERM during a run"
    not_running "$run" || fail "the run outlived its watcher"
    ;;
  compositor-gone)
    start_as_user watcher "$GLIMMERFALL" -idle 0.05
    wait_for 20 has_run "$watcher" || fail "no run after 3 s without input"
    run=$(run_of "$watcher")
    kill "$sway_pid"
    expect_exit "$watcher" 15 "the compositor went away"
    wait_for 10 not_running "$run" || fail "the run outlived the compositor"
    ;;
  backstop)
    # An overlay that holds the keyboard exclusively before the run keeps it: sway gives our
    # overlay none. It covers the middle of the output, so the scene is checked above it.
    start_as_user witness "$KEY_WITNESS" layer >"$work/witness.log"
    wait_for 10 as_user wtype -s 300 a
    wait_for 10 grep -q '^key' "$work/witness.log" || fail "the overlay never had the keyboard"
    start_as_user saver "$GLIMMERFALL" /s
    wait_for 30 output_matches_render HEADLESS-1 640x480 140 || fail "the run does not show the scene"
    sleep 2
    is_running "$saver" || fail "the run ended by itself"
    as_user wtype -s 300 k
    expect_exit "$saver" 10 "a key typed while the overlay had the keyboard"
    [ "$(grep -c '^key' "$work/witness.log")" = 2 ] ||
      fail "the overlay did not get that key: the run's own keyboard may have ended the run"
    ;;
  focused-jiggle)
    pointer move 630 100
    # A keyboard for the whole case; its one key comes long after.
    start_as_user keyboard wtype -s 100000 x
    start_as_user saver "$GLIMMERFALL" /s
    wait_for 30 output_matches_render HEADLESS-1 640x480 || fail "the run does not show the scene"
    sleep 2
    pointer move 631 100 pause 1500 move 630 100
    sleep 1
    is_running "$saver" || fail "1-pixel moves after an idle spell ended a run that had the keyboard"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "PASS: sway idle $case_name"
