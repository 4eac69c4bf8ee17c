#!/usr/bin/env bash
# The real client: Debian's xscreensaver daemon, configured with glimmerfall as its only hack and
# activated by xscreensaver-command, shows the moving scene; the hack ends when the daemon does.
# The daemon refuses to start hacks as root, so as root it runs as nobody.
source "$(dirname "$0")/session.sh"
start_xvfb

# A copy the daemon's user can reach whatever folder the build lies in (/root is closed to nobody).
hack="$work/glimmerfall"
cp "$GLIMMERFALL" "$hack"
chmod 755 "$hack"
daemon_home="$work/daemon-home"
mkdir -p "$daemon_home/config" "$daemon_home/run"
cat >"$daemon_home/.xscreensaver" <<CONFIG
mode:		one
selected:	0
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
programs:	"Glimmerfall" $hack -root \n
CONFIG
as_daemon_user=(env HOME="$daemon_home" XDG_CONFIG_HOME="$daemon_home/config"
  XDG_RUNTIME_DIR="$daemon_home/run")
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown -R 65534:65534 "$daemon_home"
  as_daemon_user+=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi

# hack_running: a glimmerfall process of this daemon (found by its HOME) is alive.
hack_running() {
  local exe
  for exe in $(find /proc -maxdepth 2 -name exe -lname "$hack" 2>/dev/null); do
    tr '\0' '\n' <"${exe%/exe}/environ" 2>/dev/null | grep -qx "HOME=$daemon_home" && return 0
  done
  return 1
}
no_hack_running() {
  ! hack_running
}

# start_daemon: the daemon started, answering its command within 20 seconds.
start_daemon() {
  start_in_background daemon "${as_daemon_user[@]}" xscreensaver -no-splash
  wait_for 20 "${as_daemon_user[@]}" xscreensaver-command -version
}
# On a loaded machine the daemon has been seen not to answer after its start; it gets one more.
if ! start_daemon; then
  echo "the daemon did not answer (alive: $(is_running "$daemon" && echo yes || echo no)); again" >&2
  kill "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  start_daemon || fail "the xscreensaver daemon does not answer"
fi
"${as_daemon_user[@]}" xscreensaver-command -activate
wait_for 30 hack_running || fail "the daemon did not start glimmerfall"
wait_for 30 shows_scene root || fail "the scene did not cover the screen"
expect_animation root

"${as_daemon_user[@]}" xscreensaver-command -exit
wait_for 30 no_hack_running || fail "glimmerfall outlived the daemon"
echo "PASS: xscreensaver runs glimmerfall"
