#!/usr/bin/env bash
# Without XDG_RUNTIME_DIR the per-user files live in /tmp, where another user may have left
# something at their names first: a lock naming a process of ours (and holding a lock on it), a
# FIFO, a symbolic link, a folder. None of them is followed, waited on or trusted: -autostart off
# says what it refused, ends, and signals no process named in a file; one watcher still keeps a
# second out and -autostart off still ends it; one /s still keeps a second out. With the folder
# taken and no cache folder to fall back on, there is no place for the watcher's lock: -autostart
# says so at once and fails.
# The processes under test see a /tmp of the test's own (a sticky folder bound over /tmp in a
# mount namespace of their own), so nothing reaches the machine's /tmp; the other user is the
# tests' unprivileged one. The X server is the usual one, reached through its abstract socket.
#   shared_places.sh lock|fifo|symlink|folder|no-folder
kind=$1
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/../../common/test_user.sh"
start_xvfb

unset XDG_RUNTIME_DIR
export XDG_CACHE_HOME="$work/cache"
mkdir -m 1777 "$work/tmp"
# The work folder lies in /tmp itself: it is bound at its own name inside the test's /tmp, so that
# the program still finds its settings and cache there.
[[ $work == /tmp/* ]] || fail "the work folder $work is not in /tmp"
mkdir "$work/tmp/${work#/tmp/}"
# The build tree may lie in /tmp as well (a checkout there), which the test's /tmp hides: the
# program and the watcher it starts run from copies in the work folder.
mkdir "$work/bin"
cp "$GLIMMERFALL" "$(dirname "$GLIMMERFALL")/glimmerfall-watcher" "$work/bin/"
GLIMMERFALL=$work/bin/$(basename "$GLIMMERFALL")
shared_tmp=(unshare --mount --propagation private sh -c
  'mount --bind "$1" "$1/tmp/${1#/tmp/}" && mount --rbind "$1/tmp" /tmp && shift && exec "$@"'
  sh "$work")

# A process of ours that a trusted process id would let -autostart off end.
start_in_background victim sleep 600

# The other user plants at every name a lock of ours had or has in /tmp, then holds locks on the
# files that name the victim, as a real holder would (one process holds them all).
hold() {
  local fd
  exec {fd}<"$1"
  flock -n "$fd"
}
plant() {
  local pid=$1 uid=$2 kind=$3
  local names=("/tmp/glimmerfall-watcher-$uid.lock" "/tmp/glimmerfall-running-$uid.lock")
  local folder="/tmp/glimmerfall-$uid"
  case $kind in
    lock)
      mkdir -m 777 "$folder"
      names+=("$folder/glimmerfall-watcher.lock" "$folder/glimmerfall-running.lock")
      for name in "${names[@]}"; do
        echo "$pid" >"$name"
        hold "$name"
      done
      ;;
    fifo)
      mkfifo -m 666 "${names[@]}" "$folder"
      ;;
    symlink)
      mkdir -m 777 /tmp/elsewhere
      for name in glimmerfall-watcher.lock glimmerfall-running.lock; do
        echo "$pid" >"/tmp/elsewhere/$name"
        hold "/tmp/elsewhere/$name"
      done
      ln -s /tmp/elsewhere/glimmerfall-watcher.lock "${names[0]}"
      ln -s /tmp/elsewhere/glimmerfall-running.lock "${names[1]}"
      ln -s /tmp/elsewhere "$folder"
      ;;
    folder | no-folder)
      mkdir -m 777 "${names[@]}" "$folder"
      ;;
  esac
  touch /tmp/planted
  exec sleep 600
}
start_in_background planter "${shared_tmp[@]}" setpriv --reuid "$test_user" --regid "$test_user" \
  --init-groups bash -c "$(declare -f hold plant); plant $victim $(id -u) $kind" >/dev/null 2>&1
wait_for 10 test -e "$work/tmp/planted" || fail "the other user could not plant ($kind)"
sleep 0.5  # the locks taken

if [ "$kind" = no-folder ]; then
  touch "$work/not-a-folder"
  status=0
  XDG_CACHE_HOME="$work/not-a-folder" "${shared_tmp[@]}" timeout 20 "$GLIMMERFALL" -autostart 5 \
    >"$work/on.out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "-autostart without a lock folder: status $status: $(cat "$work/on.out")"
  grep -q "no idle watcher runs now: no folder can hold its lock" "$work/on.out" ||
    fail "-autostart without a lock folder said: $(cat "$work/on.out")"
  echo "PASS: shared places ($kind)"
  exit 0
fi

status=0
"${shared_tmp[@]}" timeout 20 "$GLIMMERFALL" -autostart off >"$work/refused.out" 2>&1 || status=$?
is_running "$victim" || fail "-autostart off ended a process named in another user's file"
[ "$status" -eq 0 ] || fail "-autostart off failed or hung ($status): $(cat "$work/refused.out")"

start_in_background watcher "${shared_tmp[@]}" "$GLIMMERFALL" -idle 5
sleep 1
"${shared_tmp[@]}" timeout 20 "$GLIMMERFALL" -idle 5 >"$work/second.out" 2>&1 ||
  fail "a second watcher ran on or failed: $(cat "$work/second.out")"
grep -q "already runs" "$work/second.out" || fail "a second watcher said: $(cat "$work/second.out")"
"${shared_tmp[@]}" timeout 20 "$GLIMMERFALL" -autostart off >"$work/off.out" 2>&1 ||
  fail "-autostart off with a watcher failed: $(cat "$work/off.out")"
expect_exit "$watcher" 10 "-autostart off"

start_in_background saver "${shared_tmp[@]}" "$GLIMMERFALL" /s
wait_for 30 shows_scene root || fail "the scene did not cover the screen"
"${shared_tmp[@]}" timeout 20 "$GLIMMERFALL" /s || fail "a second /s ran on or failed"
is_running "$saver" || fail "the first /s ended"
is_running "$victim" || fail "the victim process ended"
grep -q "not using /tmp/glimmerfall-$(id -u): " "$work/refused.out" ||
  fail "-autostart off did not say what it refused: $(cat "$work/refused.out")"
echo "PASS: shared places ($kind)"
