#!/usr/bin/env bash
# wayland_dialog_test.sh CASE GLIMMERFALL
# Runs the real program's settings dialog on a headless sway with no X server, as a Wayland
# client of its own, and uses it as a person would. CASE is ACTION_SCALE: the output's scale, and
# escape (the key cancels) or close (the compositor asks the window to close). The program is
# copied into a folder of the test's own, so the settings file beside it belongs to the test. With
# GLIMMERFALL_SHOTS set to a folder, the screen is left there.
set -euo pipefail
case_name=$1
program=$2
action=${case_name%_*}
scale=${case_name##*_}
# The dialog is drawn by the module the build puts beside the program.
dialog_module=$(dirname "$program")/glimmerfall-dialog.so

source "$(dirname "$0")/../wayland/scripts/sway_session.sh"
work=$(mktemp -d)
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_sway
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}

start_sway "$work" "$scale" || fail "sway did not start"
unset DISPLAY

cp "$program" "$dialog_module" "$work/"
settings_file="$work/Glimmerfall_saver.cfg"
printf '17\n1.0\n' >"$settings_file"
chown -R "$wayland_user:" "$work"
as_user_command
"${user_command[@]}" ASAN_OPTIONS="${ASAN_OPTIONS:-}" "$work/glimmerfall" /c >"$work/program.log" 2>&1 &
app_pid=$!

# The dialog's window as sway lists it: "SHELL X Y" with the client area's top-left corner in the
# layout's pixels; nothing until it is mapped.
dialog_window() {
  as_user swaymsg -t get_tree 2>/dev/null | jq -r '.. | objects |
    select(.type? == "floating_con" or .type? == "con") |
    select(.name? == "Glimmerfall Preferences") |
    "\(.shell) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)"' | head -n 1
}
window=
for _ in $(seq 200); do
  window=$(dialog_window)
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
  sleep 0.1
done
[ -n "$window" ] || fail "the dialog did not appear"
read -r shell left top <<<"$window"
[ "$shell" = xdg_shell ] || fail "the dialog is a $shell window, not an xdg-shell one"

# The inside of the preview's border: 12,12 and 129x96 in the client area, in the layout's pixels;
# the screenshot has the output's own pixels, scale times as many each way.
preview_shot() {
  as_user grim -s "$scale" -g "$((left + 12)),$((top + 12)) 129x96" "$work/$1.png"
}
colours() {
  convert "$work/$1.png" -format %k info:
}
for _ in $(seq 100); do
  preview_shot first
  [ "$(colours first)" -gt 500 ] && break
  sleep 0.1
done
[ "$(colours first)" -gt 500 ] || fail "the preview shows only $(colours first) colours"
read -r width height <<<"$(identify -format '%w %h' "$work/first.png")"
[ "$width $height" = "$((129 * scale)) $((96 * scale))" ] || fail "the preview shot is ${width}x$height"

# The gifts move: a later picture differs.
sleep 0.5
preview_shot later
changed=$(compare -metric AE "$work/first.png" "$work/later.png" null: 2>&1) || true
[ "${changed%%.*}" -gt 20 ] || fail "the preview did not change ($changed pixels)"

# At scale 2 every pixel of the picture is its own: taking every other pixel and doubling it
# again loses much. A picture drawn at half density and enlarged (by us or by the compositor,
# blockwise or smoothly) loses little or nothing.
if [ "$scale" -eq 2 ]; then
  convert "$work/later.png" -sample 50% -sample 200% "$work/halved.png"
  loss=$(compare -metric RMSE "$work/later.png" "$work/halved.png" null: 2>&1 |
    sed 's/.*(\(.*\))/\1/') || true
  awk -v loss="$loss" 'BEGIN { exit !(loss > 0.035) }' ||
    fail "the preview is not sharp: halving it loses only $loss"
fi
if [ -n "${GLIMMERFALL_SHOTS:-}" ]; then
  mkdir -p "$GLIMMERFALL_SHOTS"
  as_user grim "$work/screen.png"
  cp "$work/screen.png" "$GLIMMERFALL_SHOTS/dialog-wayland-scale$scale.png"
fi

case "$action" in
  escape) as_user wtype -k Escape ;;
  close) as_user swaymsg '[title="^Glimmerfall Preferences$"] kill' >/dev/null ;;
  *) fail "unknown case" ;;
esac
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null &&
  fail "the dialog is still open; focused: $(as_user swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name')"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
[ "$(cat "$settings_file")" = "$(printf '17\n1.0')" ] ||
  fail "the settings file changed: $(tr '\n' ' ' <"$settings_file")"
echo "PASS ($case_name)"
