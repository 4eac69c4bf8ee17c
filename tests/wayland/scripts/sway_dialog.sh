#!/usr/bin/env bash
# /c on a headless sway with no X server: the settings dialog is a native xdg-shell window, its
# preview animates and, at scale 2, has a pixel of its own for every pixel of the screen; a key or
# the compositor's close request cancels it, and the compositor going away ends it quietly, each
# leaving the settings as they were.
#   sway_dialog.sh escape|close|gone SCALE
# With GLIMMERFALL_SHOTS set to a folder, a screenshot of the dialog is left there.
source "$(dirname "$0")/session.sh"
action=$1
scale=$2

start_sway
sway_command output HEADLESS-1 mode 1280x800 scale "$scale"

# The program in a folder of the test's own, with its dialog module, so the settings file beside
# it belongs to the test.
cp "$GLIMMERFALL" "$(dirname "$GLIMMERFALL")/glimmerfall-dialog.so" "$work/"
settings_file="$work/Glimmerfall_saver.cfg"
printf '17\n1.0\n' >"$settings_file"
chown "$test_user:" "$work/glimmerfall" "$work/glimmerfall-dialog.so" "$settings_file"
# GTK's libraries keep one-time state until the process ends, which LeakSanitizer would count as
# the program's leaks.
start_as_user dialog ASAN_OPTIONS=detect_leaks=0 "$work/glimmerfall" /c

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
preview_drawn() {
  preview_shot first && [ "$(convert "$work/first.png" -format %k info:)" -gt 500 ]
}
wait_for 10 preview_drawn || fail "the preview shows nothing"
[ "$(identify -format '%wx%h' "$work/first.png")" = "$((129 * scale))x$((96 * scale))" ] ||
  fail "the preview's shot is $(identify -format '%wx%h' "$work/first.png")"

# The gifts move: a later picture differs.
sleep 0.5
preview_shot later
changed=$(compare -metric AE "$work/first.png" "$work/later.png" null: 2>&1) || true
[ "${changed%%.*}" -gt 20 ] || fail "the preview did not change ($changed pixels)"

# At scale 2 every pixel of the picture is its own: keeping every other one and doubling it again
# loses much. A picture drawn at half density and enlarged, by us or by the compositor, blockwise
# or smoothly, loses little or nothing.
if [ "$scale" -eq 2 ]; then
  convert "$work/later.png" -sample 50% -sample 200% "$work/halved.png"
  loss=$(compare -metric RMSE "$work/later.png" "$work/halved.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/') || true
  awk -v loss="$loss" 'BEGIN { exit !(loss > 0.035) }' ||
    fail "the preview is not sharp: halving it loses only $loss"
fi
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
[ "$(cat "$settings_file")" = "$(printf '17\n1.0')" ] ||
  fail "the settings file changed: $(tr '\n' ' ' <"$settings_file")"
echo "PASS: sway dialog $action at scale $scale"
