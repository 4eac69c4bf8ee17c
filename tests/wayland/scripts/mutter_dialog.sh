#!/usr/bin/env bash
# /c on a headless GNOME compositor (mutter, no X server at all): the settings dialog is a native
# xdg_toplevel, shown at the monitor's density; its preview animates and, at scale 2, has a pixel of
# its own for every pixel of the screen; Escape typed through Mutter's RemoteDesktop interface
# cancels it with status 0, leaving the settings as they were.
#   mutter_dialog.sh SCALE
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/dialog_preview.sh"
scale=$1
keysym_escape=ff1b

start_mutter
# The dialog grows with the desktop's font; at 8 points its grid is the monitor's pixels.
as_user gsettings set org.gnome.desktop.interface font-name "Sans 8" ||
  fail "the desktop's font could not be set"
[ "$scale" -eq 1 ] || as_user python3 "$MUTTER_SCALE" "$scale" ||
  fail "the monitor's scale could not be set"
start_remote_keys "$keysym_escape"

start_dialog WAYLAND_DEBUG=1 2>"$work/protocol.log"
toplevel_titled() {
  grep -q 'xdg_toplevel@[0-9]*\.set_title("Glimmerfall Preferences")' "$work/protocol.log"
}
wait_for 20 toplevel_titled || fail "the dialog made no xdg_toplevel"

# The window's size in its own pixels, from the geometry it last gave the compositor: "W H".
window_size() {
  grep -o 'xdg_surface@[0-9]*\.set_window_geometry([0-9, -]*)' "$work/protocol.log" | tail -n 1 |
    awk -F '[(), ]+' '{ print $4, $5 }'
}
# dialog_found: from a screenshot of the monitor, the window (the only bright thing on Mutter's
# dark blue background) at its size times the scale, and the preview in it (the one colourful
# thing in the window's left part, inside its rounded corners), whole at 129x96 times the scale, as
# WxH+X+Y in $preview.
dialog_found() {
  local window width height left top inside size x y
  screenshot Meta-0 >"$work/screen.png" || return 1
  window=$(convert "$work/screen.png" -colorspace gray -threshold 70% -format %@ info:)
  read -r width height <<<"$(window_size)"
  [ "${window%%+*}" = "$((width * scale))x$((height * scale))" ] || return 1
  IFS=+ read -r _ left top <<<"$window"
  left=$((left + 4 * scale))
  top=$((top + 10 * scale))
  inside=$(convert "$work/screen.png" \
    -crop "$((146 * scale))x$(((height - 14) * scale))+$left+$top" +repage -colorspace HSL -channel G -separate +channel -threshold 25% -format %@ info:)
  IFS=+ read -r size x y <<<"$inside"
  [ "$size" = "$((129 * scale))x$((96 * scale))" ] || return 1
  preview="$size+$((left + x))+$((top + y))"
}
wait_for 20 dialog_found ||
  fail "no window of $(window_size) pixels times $scale with a whole preview on the monitor"
# The dialog's own log shows its buffers at the monitor's scale.
[ "$scale" -eq 1 ] || grep -q "wl_surface@[0-9]*\.set_buffer_scale($scale)" "$work/protocol.log" ||
  fail "the dialog's buffers are not at scale $scale"

preview_shot() {
  screenshot Meta-0 >"$work/screen.png" &&
    convert "$work/screen.png" -crop "$preview" +repage "$work/$1.png"
}
check_preview "$scale"

kill -USR1 "$keys"
expect_exit "$dialog" 10 "Escape"
check_settings_kept
echo "PASS: mutter dialog at scale $scale"
