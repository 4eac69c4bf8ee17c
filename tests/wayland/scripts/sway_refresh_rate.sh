#!/usr/bin/env bash
# /s on a headless sway whose output switches from 60 to 144 to 240 Hz during the run: the one gift
# keeps its speed, and the run commits 60, 72 and 60 frames a second (a frame stays on screen for
# one, two and four refreshes), as the client's own protocol log shows.
source "$(dirname "$0")/session.sh"

start_sway

# run_at_three_rates: one run through the three rates, its figures in $work/motion.txt.
run_at_three_rates() {
  as_user swaymsg -- output HEADLESS-1 mode --custom 640x480@60Hz >/dev/null
  start_as_user saver env WAYLAND_DEBUG=1 "$GLIMMERFALL" /s 2>"$work/protocol.log"
  wait_for 30 output_matches_render HEADLESS-1 640x480 || fail "the output does not show the scene"
  sleep 3
  as_user swaymsg -- output HEADLESS-1 mode --custom 640x480@144Hz >/dev/null
  sleep 4
  as_user swaymsg -- output HEADLESS-1 mode --custom 640x480@240Hz >/dev/null
  sleep 4
  is_running "$saver" || fail "the run ended when the rate changed"
  kill "$saver"
  wait "$saver" 2>/dev/null || true
  python3 "$COMMIT_MOTION" "$work/protocol.log" >"$work/motion.txt"
  cat "$work/motion.txt"
}

# rate -> frames a second; every rate's speed within 10 % of the 60 Hz one. Status 2: the gift
# (placed and sped at random) hardly moves, and tells nothing. A busy machine may miss frames but
# never adds any: at most 10 % more than the pacing gives, and at least 70 % of it (a frame held
# one refresh too long at 144 Hz gives 48, below that). The exact counts are checked in process,
# on a virtual clock.
check_motion() {
  awk 'BEGIN { want[60] = 60; want[144] = 72; want[240] = 60 }
    { fps[$1] = $2; speed[$1] = $3 }
    END {
      for (hz in want) {
        if (!(hz in fps)) { print "no frames at " hz " Hz"; exit 1 }
        if (fps[hz] < want[hz] * 0.7 || fps[hz] > want[hz] * 1.1) {
          print hz " Hz: " fps[hz] " frames a second, not " want[hz]; exit 1
        }
      }
      if (speed[60] < 15) { print "the gift hardly moves at 60 Hz: " speed[60] " px/s"; exit 2 }
      for (hz in want) {
        if (speed[hz] < speed[60] * 0.9 || speed[hz] > speed[60] * 1.1) {
          print hz " Hz: the gift moves " speed[hz] " px/s, at 60 Hz " speed[60]; exit 1
        }
      }
    }' "$work/motion.txt"
}

for attempt in 1 2 3; do
  run_at_three_rates
  status=0
  check_motion || status=$?
  [ "$status" -eq 2 ] || break
done
if [ "$status" -ne 0 ]; then
  grep -E 'wl_output@[0-9]+\.mode' "$work/protocol.log" || echo "no mode events in the log"
  fail "motion or frame rate does not follow the rate"
fi
echo "PASS: sway refresh rates"
