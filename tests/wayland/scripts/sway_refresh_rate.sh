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

# rate -> refreshes a frame stays on screen; every rate's speed within 10 % of the 60 Hz one. Status
# 2: the gift (placed and sped at random) hardly moves, and tells nothing. Held, in frame callbacks:
# after a frame or two of the rate before, every frame for its refreshes while the run waits for
# them, which it does for at least its first second of timing, then either still so, or one each
# once it has fallen back to clock deadlines (it does when the timing is not steady, as on a busy
# machine). The compositor's callbacks slow down with a busy machine, their counts do not. A busy
# machine may miss frames but never adds any: at most 10 % more a second than the pacing gives.
# The exact rates are checked in process, on a virtual clock.
check_motion() {
  awk 'BEGIN { held[60] = 1; held[144] = 2; held[240] = 4 }
    { fps[$1] = $2; speed[$1] = $3; runs[$1] = $4 }
    END {
      for (hz in held) {
        if (!(hz in fps)) { print "no frames at " hz " Hz"; exit 1 }
        if (runs[hz] !~ "^([0-9]+x[12],)?" held[hz] "x[0-9]+(,1x[0-9]+)?$") {
          print hz " Hz: frames held for COUNTxFRAMES callbacks " runs[hz] ", not " held[hz]
          exit 1
        }
        if (fps[hz] > hz / held[hz] * 1.1) {
          print hz " Hz: " fps[hz] " frames a second, more than " hz / held[hz]; exit 1
        }
      }
      if (speed[60] < 15) { print "the gift hardly moves at 60 Hz: " speed[60] " px/s"; exit 2 }
      for (hz in held) {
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
