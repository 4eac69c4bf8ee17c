# shellcheck shell=bash
# Sourced by the Wayland dialog tests after session.sh: the program runs from a folder of the
# test's own, with its dialog module, so the settings file beside it belongs to the test; and what
# its preview must show. The test defines preview_shot NAME, the inside of the preview's border
# (129x96 in the dialog's own pixels) as $work/NAME.png at the output's pixel density, SCALE.

settings_file="$work/Glimmerfall_saver.cfg"
saved_settings=$(printf '17\n1.0')

# start_dialog [VARIABLE=VALUE...]: /c as the test user, its process id in $dialog.
start_dialog() {
  cp "$GLIMMERFALL" "$(dirname "$GLIMMERFALL")/glimmerfall-dialog.so" "$work/"
  printf '%s\n' "$saved_settings" >"$settings_file"
  chown "$test_user:" "$work/glimmerfall" "$work/glimmerfall-dialog.so" "$settings_file"
  # GTK's libraries keep one-time state until the process ends, which LeakSanitizer would count
  # as the program's leaks.
  start_as_user dialog ASAN_OPTIONS=detect_leaks=0 "$@" "$work/glimmerfall" /c
}

preview_drawn() {
  preview_shot first && [ "$(convert "$work/first.png" -format %k info:)" -gt 500 ]
}

# check_preview SCALE: the preview shows the scene at the output's density and animates; at scale 2
# it is sharp.
check_preview() {
  local scale=$1 changed loss
  wait_for 10 preview_drawn || fail "the preview shows nothing"
  [ "$(identify -format '%wx%h' "$work/first.png")" = "$((129 * scale))x$((96 * scale))" ] ||
    fail "the preview's shot is $(identify -format '%wx%h' "$work/first.png")"
  # The gifts move: a later picture differs.
  sleep 0.5
  preview_shot later || fail "no second shot of the preview"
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
}

# check_settings_kept: the dialog left the settings file as it was.
check_settings_kept() {
  [ "$(cat "$settings_file")" = "$saved_settings" ] ||
    fail "the settings file changed: $(tr '\n' ' ' <"$settings_file")"
}
