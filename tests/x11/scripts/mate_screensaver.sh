#!/usr/bin/env bash
# The real MATE screen saver lists Glimmerfall from the package's theme entry: with the theme
# chosen in its settings and the saver activated through mate-screensaver-command, it runs
# glimmerfall -root in its window, which then shows the moving scene; deactivating ends glimmerfall.
# The saver runs a theme's command only from the hack folder it shares with XScreenSaver, where the
# package links the program: the test puts that link there in a mount namespace of its own (as
# root), so the machine's own folder is never touched. Everything runs on a private session bus,
# the saver's settings through dconf on that bus.
#   mate_screensaver.sh THEME-ENTRY
hack_dir=/usr/libexec/xscreensaver
if [ -z "${MATE_TEST_NAMESPACE:-}" ]; then
  MATE_TEST_NAMESPACE=1 exec unshare --mount --propagation private -- \
    dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh"
theme_entry=$1
start_xvfb

# The entry and the links as the package installs them.
mkdir -p "$hack_dir"
mount -t tmpfs glimmerfall-hacks "$hack_dir" || fail "cannot mount over $hack_dir"
ln -s "$GLIMMERFALL" "$hack_dir/glimmerfall"
mkdir -p "$work/share/applications/screensavers" "$work/bin"
cp "$theme_entry" "$work/share/applications/screensavers/glimmerfall.desktop"
ln -s "$GLIMMERFALL" "$work/bin/glimmerfall"
export PATH="$work/bin:$PATH" XDG_DATA_DIRS="$work/share:/usr/local/share:/usr/share"
export XDG_CURRENT_DESKTOP=MATE
# Services the bus starts (dconf) see this session's folders, not the machine's.
dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR XDG_DATA_DIRS PATH DISPLAY

gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-glimmerfall']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false

start_in_background daemon mate-screensaver --no-daemon
wait_for 20 mate-screensaver-command --query || fail "mate-screensaver does not answer"

# ours: the process id of a glimmerfall that the saver started.
ours() {
  local pid
  for pid in $(ps --ppid "$daemon" -o pid=); do
    [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$GLIMMERFALL")" ] && echo "$pid"
  done
}
running_ours() {
  [ -n "$(ours)" ]
}
none_of_ours() {
  [ -z "$(ours)" ]
}

mate-screensaver-command --activate >/dev/null
wait_for 30 running_ours || fail "mate-screensaver did not start glimmerfall"
hack=$(ours)
tr '\0' '\n' <"/proc/$hack/cmdline" | grep -qx -- -root || fail "glimmerfall runs without -root"
wait_for 30 shows_scene root || fail "the scene did not cover the screen"
expect_animation root

mate-screensaver-command --deactivate >/dev/null
wait_for 20 not_running "$hack" || fail "glimmerfall outlived the deactivation"
echo "PASS: mate-screensaver runs glimmerfall from its theme entry"
