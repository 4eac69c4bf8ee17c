#!/usr/bin/env bash
# /c on a headless sway with no X server: the settings dialog is a native xdg-shell window, its
# preview animates and, at scale 2, has a pixel of its own for every pixel of the screen; a key or
# the compositor's close request cancels it, and the compositor going away ends it quietly, each
# leaving the settings as they were.
#   sway_dialog.sh escape|close|gone SCALE
# With GLIMMERFALL_SHOTS set to a folder, a screenshot of the dialog is left there.
source "$(dirname "$0")/session.sh"
source "$(dirname "$0")/dialog_preview.sh"
action=$1
scale=$2

start_sway
sway_command output HEADLESS-1 mode 1280x800 scale "$scale"

start_dialog

# The dialog's window as sway lists it: "SHELL X Y", the client area's top-left corner in the
# layout's pixels; nothing until it is mapped.
dialog_window() {
  as_user swaymsg -t get_tree | jq -r '.. | objects |
    select(.name? == "Glimmerfall Preferences" and .window_rect? != null) |
    "\(.shell) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)"' | head -n 1
}
dialog_shown() {
  [ -n "$(dialog_window)" ]
}
wait_for 20 dialog_shown || fail "the dialog did not appear"
read -r shell left top <<<"$(dialog_window)"
[ "$shell" = xdg_shell ] || fail "the dialog is a $shell window, not an xdg-shell one"

# The inside of the preview's border: 12,12 and 129x96 in the client area, in the layout's pixels;
# the shot has the output's own pixels, scale times as many each way.
preview_shot() {
  as_user grim -s "$scale" -g "$((left + 12)),$((top + 12)) 129x96" - >"$work/$1.png"
}
check_preview "$scale"
if [ -n "${GLIMMERFALL_SHOTS:-}" ]; then
  mkdir -p "$GLIMMERFALL_SHOTS"
  as_user grim - >"$GLIMMERFALL_SHOTS/dialog-wayland-scale$scale.png"
fi

case "$action" in
  # The pause lets the dialog take the keyboard that typing brings to the seat.
  escape) as_user wtype -s 300 -k Escape ;;
  close) sway_command '[title="^Glimmerfall Preferences$"] kill' ;;
  gone) kill "$sway_pid" ;;
  *) fail "unknown case $action" ;;
esac
expect_exit "$dialog" 10 "$action"
check_settings_kept
echo "PASS: sway dialog $action at scale $scale"
