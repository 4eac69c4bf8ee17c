#!/usr/bin/env bash
# /s on KDE's KWin (5.27, virtual outputs), which offers the layer shell and fractional scales: two
# outputs of 640x480 logical pixels at scale 1.25 or 1.5 each show the scene at their exact pixel
# size (800x600 or 960x720), and a key typed during the run ends it with status 0 and never reaches
# the window that had the keyboard, which has it again after the run.
#   kwin_full_screen.sh outputs|key 1.25|1.5
source "$(dirname "$0")/session.sh"
case_name=$1
scale=$2
case "$scale" in
  1.25) size=800x600 ;;
  1.5) size=960x720 ;;
  *) fail "no pixel size known for scale $scale" ;;
esac

start_kwin --scale "$scale" --output-count 2

if [ "$case_name" = key ]; then
  start_as_user witness "$KEY_WITNESS" >"$work/witness.log"
  wait_for 10 grep -q '^focus' "$work/witness.log" || fail "the witness never got the keyboard"
  # The witness has the keyboard before the run: it sees a key typed now (evdev 37, k).
  as_user "$FAKE_KEY" 37
  wait_for 10 grep -q '^key' "$work/witness.log" || fail "the witness never had the keyboard"
  before=$(grep -c '^key' "$work/witness.log")
fi

start_as_user saver "$GLIMMERFALL" /s
for output in Virtual-0 Virtual-1; do
  wait_for 30 output_matches_render "$output" "$size" ||
    fail "$output (scale $scale) does not show the scene at its pixel size $size"
done

case "$case_name" in
  outputs)
    sleep 1
    is_running "$saver" || fail "the run ended by itself"
    ;;
  key)
    # evdev 31, s.
    as_user "$FAKE_KEY" 31
    expect_exit "$saver" 10 "a key"
    sleep 0.5
    [ "$(grep -c '^key' "$work/witness.log")" = "$before" ] ||
      fail "keys typed during the run reached the window under it"
    # The keyboard comes back to the window that had it: one overlay took it, on the primary.
    as_user "$FAKE_KEY" 37
    wait_for 10 test "$(grep -c '^key' "$work/witness.log")" -gt "$before" ||
      fail "after the run no window had the keyboard"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "PASS: kwin $case_name at scale $scale"
