#!/usr/bin/env bash
# "glimmerfall -idle 0.05" (3 s) watches the X server's idle time: it starts the full-screen run
# (a child "glimmerfall /s") after 3 s without input and not while the pointer keeps moving; a key
# ends the run and the next 3 s start it again. A second watcher says so and leaves; SIGTERM ends
# the watcher and its run with status 0, and so does the X server going away. On a private session
# bus the watcher serves org.freedesktop.ScreenSaver: an inhibitor keeps the run off until its
# own caller's UnInhibit (another program's is refused) or until its caller leaves the bus. Each
# caller may hold 64, all together 4096, and Inhibit beyond is refused; 4000 callers leaving at
# once neither hold the watcher's answers up for long (the time is printed) nor keep SIGTERM off.
# SIGHUP ends the watcher and its run as SIGTERM does.
# Under GNOME (stand-in services on the bus) the idle time is Mutter's, not the X server's, the
# session manager's idle inhibitor keeps the run off, and the desktop keeps org.freedesktop.ScreenSaver.
# While logind (a stand-in on a system bus of the test's own) reports the session locked, no run
# starts; once it is unlocked, one does.
# "-idle 0.05 -lock": a key that ends the run asks logind to lock the session (Session.Lock), with
# the keyboard and pointer free for the locker and the run still covering the screen, which it
# leaves once logind reports locked (lock-on-wake), or after 2 s where the lock hint never comes
# (lock-no-locker); where nobody answers the lock at all it says so once and ends at once
# (lock-no-logind).
# "-autostart 0.05" writes the login entry into the (fake) config home and starts a watcher that
# outlives it; "-autostart off" removes the entry and ends that watcher and its run.
# A run refused at once (another holds the running state) is not started again before the delay.
#   idle_watcher.sh input|second|sigterm|sighup|server-gone|uninhibit|inhibitor-leaves|caller-gone|
#                   caps|callers-leave|gnome|locked|lock-on-wake|lock-no-locker|lock-no-logind|
#                   refused|autostart|autostart-without-a-watcher|autostart-newline-path|program-gone
case=$1
if [[ $case == uninhibit || $case == inhibitor-leaves || $case == caller-gone || $case == gnome ||
  $case == caps || $case == callers-leave ]] && [ -z "${IDLE_TEST_BUS:-}" ]; then
  IDLE_TEST_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh"
start_xvfb

source "$(dirname "$0")/../../common/watcher_runs.sh"

run_shows_scene() {
  shows_scene root
}

# watcher_holds: a watcher holds its lock, its id then in $watcher. The watcher writes its id into
# the lock once it holds it; trying the lock here instead would hold it for a moment, and a
# watcher starting in that moment would take the test for another watcher and leave.
watcher_holds() {
  watcher=$(cat "$XDG_RUNTIME_DIR/glimmerfall-watcher.lock" 2>/dev/null) && [ -n "$watcher" ] &&
    is_running "$watcher"
}

# start_system_bus [LOGIND-ARGUMENTS...]: a system bus of the test's own, with the stand-in logind
# on it unless told "none".
start_system_bus() {
  start_in_background system_bus dbus-daemon --session --nofork --print-address=1 >"$work/system_bus"
  wait_for 10 test -s "$work/system_bus" || fail "the test's system bus did not start"
  export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 "$work/system_bus")
  [ "${1:-}" = none ] && return
  start_in_background logind /usr/bin/python3 "$FAKE_LOGIND" "$@" >"$work/logind"
  wait_for 10 grep -qx ready "$work/logind" || fail "the stand-in logind did not start"
}

# run_then_key WATCHER: waits for a run that shows the scene, then types a key; the run's id in
# $run.
run_then_key() {
  wait_for 20 has_run "$1" || fail "no run after 3 s without input"
  run=$(run_of "$1")
  wait_for 30 shows_scene root || fail "the run does not show the scene"
  xdotool key a
}

case $case in
  input)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    for step in $(seq 1 20); do
      xdotool mousemove $((100 + step * 10)) 200
      sleep 0.3
      has_no_run "$watcher" || fail "a run started while the pointer moved"
    done
    expect_run_after_quiet "$watcher" "the pointer stopped"
    xdotool key a
    wait_for 15 has_no_run "$watcher" || fail "a key did not end the run"
    is_running "$watcher" || fail "the watcher ended with its run"
    expect_run_after_quiet "$watcher" "the key that ended the run"
    ;;
  second)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    sleep 1
    "$GLIMMERFALL" -idle 0.05 >"$work/second.out" 2>&1 || fail "a second watcher failed"
    [ "$(wc -l <"$work/second.out")" -eq 1 ] || fail "a second watcher said: $(cat "$work/second.out")"
    grep -q "already runs" "$work/second.out" || fail "a second watcher said: $(cat "$work/second.out")"
    is_running "$watcher" || fail "the first watcher ended"
    "$GLIMMERFALL" -idle 0 >"$work/zero.out" 2>&1 && fail "-idle 0 was taken"
    grep -q "minutes above 0" "$work/zero.out" || fail "-idle 0 said: $(cat "$work/zero.out")"
    ;;
  sigterm | sighup)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 20 has_run "$watcher" || fail "no run after 3 s without input"
    run=$(run_of "$watcher")
    wait_for 30 shows_scene root || fail "the run does not show the scene"
    kill -"${case#sig}" "$watcher"
    expect_exit "$watcher" 15 "$case during a run"
    not_running "$run" || fail "the run outlived its watcher"
    ;;
  server-gone)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 20 has_run "$watcher" || fail "no run after 3 s without input"
    kill "${started_pids[0]}"  # the X server
    expect_exit "$watcher" 15 "the X server went away"
    ;;
  uninhibit | inhibitor-leaves)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 10 gdbus call --session --dest org.freedesktop.ScreenSaver \
      --object-path /org/freedesktop/ScreenSaver --method org.freedesktop.DBus.Peer.Ping ||
      fail "the watcher does not serve org.freedesktop.ScreenSaver"
    start_in_background player "$INHIBITOR" >"$work/cookie"
    wait_for 10 test -s "$work/cookie" || fail "Inhibit gave no cookie"
    expect_no_run_for 8 "$watcher" "while an inhibitor was held"
    if [ "$case" = uninhibit ]; then
      # Another program that knows (or guesses) the cookie cannot lift the player's inhibitor.
      gdbus call --session --dest org.freedesktop.ScreenSaver \
        --object-path /org/freedesktop/ScreenSaver \
        --method org.freedesktop.ScreenSaver.UnInhibit "$(cat "$work/cookie")" >/dev/null 2>&1 &&
        fail "another program's UnInhibit was taken"
      expect_no_run_for 6 "$watcher" "after another program's UnInhibit"
      kill -USR1 "$player"
      wait_for 10 grep -qx released "$work/cookie" || fail "the player's own UnInhibit failed"
    else
      kill "$player"
    fi
    expect_run_after_quiet "$watcher" "the inhibitor ended ($case)"
    ;;
  caller-gone)
    # gdbus leaves the bus as soon as it has its cookie, and its inhibitor goes with it.
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 10 gdbus call --session --dest org.freedesktop.ScreenSaver \
      --object-path /ScreenSaver --method org.freedesktop.ScreenSaver.Inhibit gdbus test ||
      fail "Inhibit through gdbus failed"
    wait_for 20 has_run "$watcher" || fail "an inhibitor whose caller left kept the run off"
    ;;
  caps)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 10 gdbus call --session --dest org.freedesktop.ScreenSaver \
      --object-path /org/freedesktop/ScreenSaver --method org.freedesktop.DBus.Peer.Ping ||
      fail "the watcher does not serve org.freedesktop.ScreenSaver"
    # crowd RESULT CALLERS EACH: that many callers hold that many each; RESULT is what they got.
    crowd() {
      local result=$1 name=$2
      shift 2
      start_in_background "$name" "$INHIBITOR" crowd "$@" >"$work/$name"
      wait_for 60 test -s "$work/$name" || fail "crowd $* got no answers"
      [ "$(cat "$work/$name")" = "$result" ] || fail "crowd $*: $(cat "$work/$name"), not $result"
    }
    crowd "granted 64 refused 1" greedy 1 65
    crowd "granted 4032 refused 0" many 63 64
    crowd "granted 0 refused 1" late 1 1
    # Room that callers leave is room again.
    kill "$greedy"
    wait "$greedy" || true
    crowd "granted 64 refused 0" again 1 64
    ;;
  callers-leave)
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    wait_for 10 gdbus call --session --dest org.freedesktop.ScreenSaver \
      --object-path /org/freedesktop/ScreenSaver --method org.freedesktop.DBus.Peer.Ping ||
      fail "the watcher does not serve org.freedesktop.ScreenSaver"
    for round in answer sigterm; do
      start_in_background crowd "$INHIBITOR" crowd 4000 1 >"$work/$round"
      wait_for 90 test -s "$work/$round" || fail "4000 callers got no answers"
      grep -qx "granted 4000 refused 0" "$work/$round" || fail "4000 callers: $(cat "$work/$round")"
      kill -USR1 "$crowd"
      if [ "$round" = answer ]; then
        wait_for 30 grep -q "^answered" "$work/$round" ||
          fail "no answer after 4000 callers left: $(cat "$work/$round")"
        echo "4000 callers left: $(tail -n1 "$work/$round")"
        expect_run_after_quiet "$watcher" "4000 callers left"
        xdotool key a
        wait_for 15 has_no_run "$watcher" || fail "a key did not end the run"
      else
        kill -TERM "$watcher"
        expect_exit "$watcher" 10 "SIGTERM while 4000 callers left"
      fi
    done
    ;;
  gnome)
    start_in_background desktop /usr/bin/python3 "$FAKE_GNOME" >"$work/desktop"
    wait_for 10 grep -qx ready "$work/desktop" || fail "the stand-in GNOME services did not start"
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    expect_no_run_for 6 "$watcher" "while GNOME's session manager inhibits idle"
    owner_of() {
      gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetNameOwner "$1"
    }
    [ "$(owner_of org.freedesktop.ScreenSaver)" = "$(owner_of org.gnome.SessionManager)" ] ||
      fail "the watcher took org.freedesktop.ScreenSaver from the desktop"
    kill -USR2 "$desktop"
    # No X input at all: only Mutter's idle time tells the watcher that the user is active.
    for step in $(seq 1 20); do
      kill -USR1 "$desktop"
      sleep 0.3
      has_no_run "$watcher" || fail "a run started while Mutter reported the user active"
    done
    expect_run_after_quiet "$watcher" "Mutter's idle time passed"
    ;;
  locked)
    start_system_bus
    start_in_background watcher "$GLIMMERFALL" -idle 0.05
    expect_no_run_for 8 "$watcher" "while the session was locked"
    kill -USR2 "$logind"
    wait_for 20 has_run "$watcher" || fail "no run after the session was unlocked"
    ;;
  lock-on-wake)
    start_system_bus --unlocked
    start_in_background watcher "$GLIMMERFALL" -idle 0.05 -lock 2>"$work/watcher.err"
    run_then_key "$watcher"
    wait_for 10 grep -qx Lock "$work/logind" || fail "the key that ended the run asked no lock"
    is_running "$run" || fail "the run was gone when the lock was asked for"
    "$PROBE" grab root >/dev/null || fail "the run kept its grabs from the locker"
    sleep 0.5
    is_running "$run" || fail "the run left before the session reported locked"
    shows_scene root || fail "the screen showed the desktop before the session was locked"
    kill -USR1 "$logind"
    wait_for 10 not_running "$run" || fail "the run stayed once the session was locked"
    [ ! -s "$work/watcher.err" ] || fail "the watcher said: $(cat "$work/watcher.err")"
    ;;
  lock-no-locker | lock-no-logind)
    if [ "$case" = lock-no-locker ]; then
      start_system_bus --unlocked
      said="did not report locked within 2 s"
    else
      start_system_bus none
      said="nothing answered the request to lock"
    fi
    start_in_background watcher "$GLIMMERFALL" -idle 0.05 -lock 2>"$work/watcher.err"
    for round in 1 2; do
      run_then_key "$watcher"
      wait_for 10 not_running "$run" || fail "the run stayed though nothing locked (round $round)"
      expect_run_after_quiet "$watcher" "the run that nothing locked (round $round)"
    done
    [ "$(wc -l <"$work/watcher.err")" -eq 1 ] && grep -q "$said" "$work/watcher.err" ||
      fail "the watcher said: $(cat "$work/watcher.err")"
    ;;
  refused)
    # Another run holds the running state, so each run the watcher starts ends at once; the next
    # must still wait a whole delay (3 s) after it, not start again straight away. A wrapper notes
    # when each run starts, then runs the program.
    exec 8>"$running_lock"
    flock -n 8 || fail "the running state could not be held"
    printf '#!/bin/sh\ndate +%%s.%%N >>"%s"\nexec "%s" "$@"\n' "$work/runs" "$GLIMMERFALL" \
      >"$work/counted"
    chmod 755 "$work/counted"
    {
      start_in_background watcher "$(dirname "$GLIMMERFALL")/glimmerfall-watcher" 0.05 \
        "$work/counted"
    } 8>&-
    three_runs() {
      [ "$(wc -l <"$work/runs")" -ge 3 ]
    }
    wait_for 30 three_runs || fail "no third run 3 s after the second"
    is_running "$watcher" || fail "the watcher ended"
    awk 'NR > 1 && $1 - last < 2.9 { printf "%.3f s ", $1 - last; short = 1 } { last = $1 }
      END { exit !short }' "$work/runs" >"$work/short" &&
      fail "runs started $(cat "$work/short")after a refused one (a delay of 3 s)"
    ;;
  autostart)
    entry="$XDG_CONFIG_HOME/autostart/glimmerfall.desktop"
    "$GLIMMERFALL" -autostart 0.05 >"$work/on.out" 2>&1 || fail "-autostart: $(cat "$work/on.out")"
    grep -q "glimmerfall -autostart off undoes it" "$work/on.out" ||
      fail "-autostart does not say how to undo it: $(cat "$work/on.out")"
    [ "$(head -n1 "$entry")" = "[Desktop Entry]" ] || fail "no desktop entry at $entry"
    grep -qx "Exec=$GLIMMERFALL -idle 0.05" "$entry" || fail "the entry runs: $(grep Exec "$entry")"
    grep -qx "Type=Application" "$entry" || fail "the entry is no application"
    wait_for 10 watcher_holds || fail "-autostart started no watcher"
    started_pids+=("$watcher")
    wait_for 20 has_run "$watcher" || fail "the started watcher gave no run after 3 s"
    run=$(run_of "$watcher")
    "$GLIMMERFALL" -autostart off >"$work/off.out" 2>&1 || fail "-autostart off: $(cat "$work/off.out")"
    [ ! -e "$entry" ] || fail "-autostart off left the entry"
    not_running "$watcher" || fail "-autostart off left the watcher running"
    wait_for 10 not_running "$run" || fail "-autostart off left the run going"
    "$GLIMMERFALL" -autostart off >/dev/null 2>&1 || fail "a second -autostart off failed"
    ;;
  autostart-without-a-watcher)
    # Where no watcher can watch (no display to take the idle time from), -autostart says so and
    # fails; the entry stays for the next login.
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$GLIMMERFALL" -autostart 5 >"$work/on.out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "-autostart without a watcher: status $status: $(cat "$work/on.out")"
    grep -q "no idle watcher runs now: it ended at once" "$work/on.out" ||
      fail "-autostart without a watcher said: $(cat "$work/on.out")"
    [ -e "$XDG_CONFIG_HOME/autostart/glimmerfall.desktop" ] || fail "the entry was not written"
    ;;
  autostart-newline-path)
    # A newline in the program's path would end the entry's Exec line and start another: refused,
    # and nothing is written.
    folder="$work/evil
Exec=touch injected #"
    mkdir "$folder"
    cp "$GLIMMERFALL" "$folder/glimmerfall"
    status=0
    "$folder/glimmerfall" -autostart 5 >"$work/on.out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || fail "-autostart from a newline path: status $status: $(cat "$work/on.out")"
    grep -q "holds a control character" "$work/on.out" || fail "-autostart said: $(cat "$work/on.out")"
    [ ! -e "$XDG_CONFIG_HOME/autostart/glimmerfall.desktop" ] || fail "an entry was written"
    ;;
  program-gone)
    # Uninstalled (the program removed) while it waits: the watcher ends by itself at its next
    # wake-up, without starting a run.
    mkdir "$work/installed"
    cp "$GLIMMERFALL" "$(dirname "$GLIMMERFALL")/glimmerfall-watcher" "$work/installed/"
    start_in_background watcher "$work/installed/glimmerfall" -idle 0.05
    wait_for 10 watcher_holds || fail "the watcher did not start"
    xdotool mousemove 300 300
    rm "$work/installed/glimmerfall"
    expect_exit "$watcher" 15 "its program was removed"
    ;;
  *)
    fail "unknown case $case"
    ;;
esac
echo "PASS: idle watcher ($case)"
