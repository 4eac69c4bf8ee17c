#!/usr/bin/env bash
# dialog_test.sh CASE GLIMMERFALL SEND_CLOSE_REQUEST DIALOG_TEXT_FIT
# Runs the real program's settings dialog on an X server of its own, without a window manager,
# and uses it the way a person would. The program is copied into a folder of the test's own, so
# the settings file beside it belongs to the test. With GLIMMERFALL_SHOTS set to a folder, the
# text_fit cases leave a screenshot there.
set -euo pipefail
case_name=$1
program=$2
send_close_request=$3
text_fit=$4
# The dialog is drawn by the module the build puts beside the program.
dialog_module=$(dirname "$program")/glimmerfall-dialog.so

# The program would take a Wayland session's compositor over the X server.
unset WAYLAND_DISPLAY
work=$(mktemp -d)
# The test's own config home (GTK's settings, the autostart entry) and runtime folder (the
# watcher's lock). At an 8-point desktop font the dialog's grid is the screen's pixels at 96 dpi;
# the font cases set their own.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/gtk-3.0" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
desktop_font() {
  printf '[Settings]\ngtk-font-name=%s\n' "$1" >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
}
desktop_font "Sans 8"
xvfb_pid=
app_pid=
watcher_pid=
wm_pid=
# The folder the program runs from: its own copy in $work unless a case sets it up elsewhere.
app_folder=
# Mount points a case made, innermost first.
mounts=()
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [ -n "$watcher_pid" ] && kill "$watcher_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for mount_point in "${mounts[@]}"; do umount "$mount_point" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL ($case_name): $*" >&2
  exit 1
}

# The screen's depth in bits.
depth=24

# An X server of our own on a display number it picks itself (it tells it once it listens), so
# that tests running beside it, in this checkout or another, never race for a number.
start_server() {
  # -noreset: the resources that xrdb sets outlive its connection.
  Xvfb -displayfd 3 -screen 0 "${screen_size}x$depth" -nolisten tcp -noreset \
    3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 600); do
    if [ -s "$work/display" ] && DISPLAY=":$(head -n1 "$work/display")" xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$(head -n1 "$work/display")"
      # The pointer starts off the dialog, and comes to it as a person's would.
      xdotool mousemove 0 0
      return
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no X server could be started"
}

# A pixel of the dialog's client area as ImageMagick names its colour, e.g. "#000000".
pixel_at() {
  import -window "$dialog" -crop "1x1+$1+$2" txt:- | awk 'NR == 2 {print $3}'
}

# Starts the program with the given arguments and waits until its dialog is shown and the preview
# has drawn its first frame (the canvas is black before it), which also means the controls are in
# place and the dialog is listening.
start_dialog() {
  if [ -z "$app_folder" ]; then
    cp "$program" "$work/glimmerfall"
    cp "$dialog_module" "$work/"
    app_folder=$work
  fi
  (cd "$app_folder" && exec ./glimmerfall "$@") &
  app_pid=$!
  dialog=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glimmerfall Preferences$' |
    head -n 1) || fail "the dialog did not appear"
  for _ in $(seq 300); do
    [ "$(pixel_at 76 60)" != "#000000" ] && return
    sleep 0.1
  done
  fail "the preview shows nothing"
}

# The window's top-left corner (outside its border) and its size inside the border, as
# "x y width height".
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'
}

# Moves the pointer to a point of the dialog's client area, then clicks there.
click_at() {
  xdotool mousemove --window "$dialog" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.1
}

expect_dialog_ended() {
  for _ in $(seq 300); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid" || fail "the program ended with status $?"
      app_pid=
      return
    fi
    sleep 0.1
  done
  fail "the dialog is still open"
}

# A settings file of the test's own, so that "left as it was" can be told from "rewritten".
settings_file="$work/Glimmerfall_saver.cfg"
printf '17\n1.0\n' >"$settings_file"
expect_settings_untouched() {
  [ "$(cat "$settings_file")" = "$(printf '17\n1.0')" ] ||
    fail "the settings file changed: $(tr '\n' ' ' <"$settings_file")"
}

# Stands in for the browser: records the address that More... hands to it.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# The inside of the preview's border, in the client area, as "x y width height".
readonly preview_inside="12 12 129 96"

# count_colours X Y WIDTH HEIGHT [COLOUR]: how many distinct colours the screen shows in a
# rectangle of the client area (whatever window lies on top); with COLOUR, how many of its pixels
# have that colour.
count_colours() {
  local shown left top
  read -r left top _ _ <<<"$(client_geometry "$dialog")"
  shown=$(import -window root -crop "$3x$4+$((left + $1))+$((top + $2))" -depth 8 txt:- |
    awk 'NR > 1 {print $3}')
  if [ $# -eq 5 ]; then
    grep -ci "^$5\$" <<<"$shown" || true
  else
    sort -u <<<"$shown" | wc -l
  fi
}

# within SECONDS COMMAND...: true as soon as the command succeeds, tried every 0.1 s.
within() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
preview_colourful() {
  [ "$(count_colours $preview_inside)" -gt 500 ]
}
preview_covered() {
  [ "$(count_colours $preview_inside '#FF00FF')" -gt 1000 ]
}
preview_uncovered() {
  [ "$(count_colours $preview_inside '#FF00FF')" -eq 0 ]
}

# Points of the client area: the stepper's arrows, the slider's right end and the three buttons.
readonly up_arrow_x=276 up_arrow_y=84 down_arrow_x=276 down_arrow_y=96
readonly slider_end_x=280 slider_end_y=45
readonly ok_x=335 ok_y=27 cancel_x=335 cancel_y=57 more_x=335 more_y=86
# The rows that start the saver by itself: the two boxes and the minutes field.
readonly start_box_x=18 start_box_y=162 lock_box_x=18 lock_box_y=186 minutes_x=113 minutes_y=162

# Clicks into the count field, empties it and types TEXT there, as a person would.
type_count() {  # type_count TEXT
  click_at 253 90
  xdotool key ctrl+a BackSpace
  xdotool type --delay 50 "$1"
  sleep 0.3
}
stored_count() {
  head -n 1 "$settings_file" | tr -d '\r'
}
# How many pixels of the preview change in 0.3 s: the more gifts drift, the more.
preview_motion() {
  local left top
  read -r left top _ _ <<<"$(client_geometry "$dialog")"
  import -window root -crop "129x96+$((left + 12))+$((top + 12))" +repage "$work/a.png"
  sleep 0.3
  import -window root -crop "129x96+$((left + 12))+$((top + 12))" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}

# preview_uncovered_DEPTH: a screen of DEPTH bits.
[[ $case_name == preview_uncovered_* ]] && depth=${case_name#preview_uncovered_}
screen_size=1024x768
case "$case_name" in
  placement_144) screen_size=1920x1080 ;;
  placement_two_monitors) screen_size=2944x1080 ;;
esac
start_server
case "$case_name" in
  desktop_centred_ok_writes)
    start_dialog
    read -r x y width height <<<"$(client_geometry "$dialog")"
    [ "$width $height" = "380 232" ] || fail "client area is ${width}x$height"
    [ "$x $y" = "$(((1024 - 380) / 2)) $(((768 - 232) / 2))" ] || fail "dialog at $x,$y"
    for _ in 1 2 3; do click_at $up_arrow_x $up_arrow_y; done
    # A click at the slider's right end takes it to its last position, size 30 / 15.
    click_at $slider_end_x $slider_end_y
    click_at $ok_x $ok_y
    expect_dialog_ended
    count=$(head -n 1 "$settings_file" | tr -d '\r')
    [ "$count" = 20 ] || fail "OK stored count $count, not 20"
    size=$(sed -n 2p "$settings_file" | tr -d '\r')
    awk -v size="$size" 'BEGIN { exit !(size == 2) }' || fail "OK stored size $size, not 2"
    ;;
  stored_count_out_of_range)
    # The stepper cannot sit above 200, so its down arrow reports 199; the size slider, put at
    # 0.5 x 15 = 7 when the dialog opened, reported nothing, so the size is stored unchanged.
    printf '500\n0.5\n' >"$settings_file"
    start_dialog
    click_at $down_arrow_x $down_arrow_y
    click_at $ok_x $ok_y
    expect_dialog_ended
    stored=$(tr -d '\r' <"$settings_file" | awk 'NR == 1 {c = $1} NR == 2 {s = $1} END {print c, s + 0}')
    [ "$stored" = "199 0.5" ] || fail "OK stored $stored"
    ;;
  cancel_has_the_focus)
    start_dialog /c
    click_at $up_arrow_x $up_arrow_y
    # The arrows never take the focus, so the space bar still presses Cancel: the dialog ends,
    # stores nothing and opens no web page.
    xdotool key space
    expect_dialog_ended
    expect_settings_untouched
    sleep 0.5
    [ ! -e "$work/opened" ] || fail "a web page was opened"
    ;;
  more_button)
    start_dialog
    click_at $up_arrow_x $up_arrow_y
    click_at $more_x $more_y
    expect_dialog_ended
    expect_settings_untouched
    for _ in $(seq 300); do
      grep -q '^https\?://' "$work/opened" 2>/dev/null && break
      sleep 0.1
    done
    grep -q '^https\?://' "$work/opened" 2>/dev/null || fail "no web page was opened"
    ;;
  cancel_button)
    start_dialog -C
    click_at $up_arrow_x $up_arrow_y
    click_at $cancel_x $cancel_y
    expect_dialog_ended
    expect_settings_untouched
    ;;
  close_box)
    start_dialog
    click_at $up_arrow_x $up_arrow_y
    "$send_close_request" "$dialog" || fail "the close request could not be sent"
    expect_dialog_ended
    expect_settings_untouched
    ;;
  host_window_centred_focus_loss_ends)
    # A host smaller than the dialog, so the halved offsets are negative.
    xmessage -geometry 300x200+100+150 host >/dev/null 2>&1 &
    host_pid=$!
    host=$(timeout 60 xdotool search --sync --onlyvisible --classname '^xmessage$' | head -n 1) ||
      fail "the host window did not appear"
    read -r hx hy hwidth hheight <<<"$(client_geometry "$host")"
    border=$(xwininfo -id "$host" | awk '/Border width/ {print $3}')
    left=$hx top=$hy
    right=$((left + hwidth + 2 * border)) bottom=$((top + hheight + 2 * border))
    start_dialog /c "$host"
    read -r x y _ _ <<<"$(client_geometry "$dialog")"
    [ "$x $y" = "$((left + (right - left - 380) / 2)) $((top + (bottom - top - 232) / 2))" ] ||
      fail "dialog at $x,$y for host $left,$top,$right,$bottom"
    # Another program takes the keyboard focus: the dialog ends without storing anything.
    click_at $up_arrow_x $up_arrow_y
    xdotool windowfocus "$host"
    expect_dialog_ended
    expect_settings_untouched
    kill "$host_pid"
    ;;
  text_fit_*)
    # text_fit_DPI: Xft.dpi set to DPI; text_fit_scale2: GDK's integer scale of 2 at 96 dpi;
    # text_fit_10pt and text_fit_16pt: the desktop's font at that size, at 96 dpi.
    setting=${case_name#text_fit_}
    dpi=$setting
    if [ "$setting" = scale2 ]; then
      export GDK_SCALE=2
      dpi=96
    elif [[ $setting == *pt ]]; then
      desktop_font "Sans ${setting%pt}"
      dpi=96
    fi
    printf 'Xft.dpi: %s\n' "$dpi" >"$work/resources"
    xrdb -nocpp -load "$work/resources"
    # The program measures its own text once it is laid out, holds the dialog for the screenshot,
    # then closes it and reports.
    program=$text_fit
    start_dialog 5000
    if [ -n "${GLIMMERFALL_SHOTS:-}" ]; then
      mkdir -p "$GLIMMERFALL_SHOTS"
      import -window root "$GLIMMERFALL_SHOTS/dialog-linux-$setting.png"
    fi
    for _ in $(seq 600); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$app_pid" || fail "text does not fit its control (status $?)"
    app_pid=
    ;;
  font_size)
    # The whole dialog grows with the desktop's font: at 16 points at least 1.3 times as wide as
    # at 10 (about 1.6).
    desktop_font "Sans 10"
    start_dialog
    read -r _ _ at10 _ <<<"$(client_geometry "$dialog")"
    xdotool key Escape
    expect_dialog_ended
    desktop_font "Sans 16"
    start_dialog
    read -r _ _ at16 _ <<<"$(client_geometry "$dialog")"
    xdotool key Escape
    expect_dialog_ended
    [ $((at16 * 10)) -ge $((at10 * 13)) ] || fail "${at10} pixels wide at 10 points, ${at16} at 16"
    ;;
  idle_start_on_then_off)
    # Ticking "Start after", typing 5 minutes and ticking the lock, then OK: the login entry runs
    # the watcher with them, and a watcher runs now. Reopened, the dialog shows that: one click on
    # the box clears it (a box shown clear would be ticked), and OK takes out entry and watcher.
    cp "$(dirname "$program")/glimmerfall-watcher" "$work/"
    entry="$XDG_CONFIG_HOME/autostart/glimmerfall.desktop"
    watcher_lock="$XDG_RUNTIME_DIR/glimmerfall-watcher.lock"
    start_dialog
    click_at $start_box_x $start_box_y
    click_at $minutes_x $minutes_y
    xdotool key ctrl+a BackSpace
    xdotool type --delay 50 5
    click_at $lock_box_x $lock_box_y
    click_at $ok_x $ok_y
    expect_dialog_ended
    grep -qx "Exec=$work/glimmerfall -idle 5 -lock" "$entry" ||
      fail "the entry runs: $(grep Exec "$entry" 2>/dev/null)"
    # Read, not tried: trying the lock would hold it for a moment.
    watcher_pid=$(cat "$watcher_lock" 2>/dev/null)
    [ -n "$watcher_pid" ] && kill -0 "$watcher_pid" 2>/dev/null || fail "no watcher runs after OK"
    start_dialog
    click_at $start_box_x $start_box_y
    click_at $ok_x $ok_y
    expect_dialog_ended
    [ ! -e "$entry" ] || fail "OK with the box cleared left the entry"
    for _ in $(seq 50); do kill -0 "$watcher_pid" 2>/dev/null || break; sleep 0.1; done
    ! kill -0 "$watcher_pid" 2>/dev/null || fail "OK with the box cleared left the watcher running"
    watcher_pid=
    ;;
  idle_start_left_to_xscreensaver)
    # XScreenSaver's daemon marks the display: the rows are greyed, their line names it, and OK
    # after a click on the greyed box writes no entry.
    xprop -root -f _SCREENSAVER_VERSION 8s -set _SCREENSAVER_VERSION 6.06
    program=$text_fit
    start_dialog 3000 >"$work/fit"
    click_at $start_box_x $start_box_y
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$app_pid" || true
    app_pid=
    grep -q '^greyed  "Start after"' "$work/fit" || fail "the box is not greyed: $(cat "$work/fit")"
    grep -q '^greyed  "Lock the screen when it ends"' "$work/fit" || fail "the lock is not greyed"
    grep -q '^label   "XScreenSaver runs here: choose Glimmerfall in its settings"' "$work/fit" ||
      fail "no line names XScreenSaver: $(cat "$work/fit")"
    [ ! -e "$XDG_CONFIG_HOME/autostart/glimmerfall.desktop" ] || fail "an entry was written"
    ;;
  idle_start_left_to_mate)
    # MATE's screen saver owns its name on the session bus (a stand-in here, on a bus of the
    # test's own): the rows are greyed and their line names it.
    cat >"$work/own_name.py" <<'EOF'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib
Gio.bus_own_name(Gio.BusType.SESSION, sys.argv[1], Gio.BusNameOwnerFlags.NONE, None,
                 lambda *_: print("ready", flush=True), None)
GLib.MainLoop().run()
EOF
    cp "$text_fit" "$dialog_module" "$work/"
    # shellcheck disable=SC2016
    timeout 60 dbus-run-session -- bash -c '/usr/bin/python3 "$1" org.mate.ScreenSaver >"$2/owner" &
      for _ in $(seq 100); do grep -q ready "$2/owner" && break; sleep 0.1; done
      "$2/$3" 500' _ "$work/own_name.py" "$work" "$(basename "$text_fit")" >"$work/fit" 2>&1 || true
    grep -q '^greyed  "Start after"' "$work/fit" || fail "the box is not greyed: $(cat "$work/fit")"
    grep -q "^label   \"MATE's screen saver runs here: choose Glimmerfall in its settings\"" \
      "$work/fit" || fail "no line names MATE's screen saver: $(cat "$work/fit")"
    ;;
  focus_under_a_window_manager | host_focus_under_a_window_manager)
    # Under openbox another window takes the focus: the dialog opened by itself stays (and OK then
    # still stores the change), the one opened for a host window ends.
    xmessage -geometry 200x100+10+10 other >/dev/null 2>&1 &
    other_pid=$!
    other=$(timeout 20 xdotool search --sync --onlyvisible --classname '^xmessage$' | head -n 1) ||
      fail "the other window did not appear"
    # The window manager takes over the window already there, and every one that comes later.
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
      sleep 0.1
    done
    sleep 0.5
    kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start"
    if [ "$case_name" = focus_under_a_window_manager ]; then
      start_dialog
    else
      start_dialog /c "$other"
    fi
    click_at $up_arrow_x $up_arrow_y
    xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
    sleep 1
    if [ "$case_name" = focus_under_a_window_manager ]; then
      kill -0 "$app_pid" 2>/dev/null || fail "the dialog ended when another window took the focus"
      xdotool windowactivate --sync "$dialog" 2>/dev/null || true
      click_at $ok_x $ok_y
      expect_dialog_ended
      [ "$(stored_count)" = 18 ] || fail "OK stored $(stored_count), not 18"
    else
      expect_dialog_ended
      expect_settings_untouched
    fi
    kill "$other_pid"
    ;;
  keys_escape | keys_enter_on_cancel | keys_alt_f4)
    start_dialog
    click_at $up_arrow_x $up_arrow_y
    case "$case_name" in
      keys_escape) xdotool key Escape ;;
      keys_enter_on_cancel) xdotool key Return ;;
      keys_alt_f4) xdotool key alt+F4 ;;
    esac
    expect_dialog_ended
    expect_settings_untouched
    ;;
  preview_uncovered_24 | preview_uncovered_16)
    # Another window covers the preview and goes away: the whole preview shows again at the
    # screen's depth, not only what the next frames change.
    start_dialog
    # The first frame can reach the screen a moment after its first pixels do.
    within 30 preview_colourful || fail "the preview shows few colours"
    read -r x y _ _ <<<"$(client_geometry "$dialog")"
    xmessage -bg magenta -geometry "200x150+$((x - 10))+$((y - 10))" cover >/dev/null 2>&1 &
    cover_pid=$!
    timeout 60 xdotool search --sync --onlyvisible --classname '^xmessage$' >/dev/null ||
      fail "the covering window did not appear"
    within 30 preview_covered || fail "the preview was not covered"
    kill "$cover_pid"
    wait "$cover_pid" 2>/dev/null || true
    # Two seconds: time for the redraw a busy machine needs, far too little for the moving gifts
    # alone to paint over what the window left.
    within 2 preview_uncovered ||
      fail "$(count_colours $preview_inside '#FF00FF') pixels of the covering window stay in the preview"
    xdotool key Escape
    expect_dialog_ended
    ;;
  keys_enter_on_the_stepper)
    # The focus starts on Cancel; Tab goes on to More... and "Start after" (the rows it switches
    # on are off with it), then round to the slider, the field and the stepper. Enter there
    # presses OK.
    start_dialog
    xdotool key Tab Tab Tab
    xdotool key Right
    xdotool key Tab Tab
    xdotool key Up
    sleep 0.2
    xdotool key Return
    expect_dialog_ended
    stored=$(tr -d '\r' <"$settings_file" | awk 'NR == 1 {c = $1} NR == 2 {s = $1} END {print c, s * 15}')
    [ "$stored" = "18 16" ] || fail "OK stored count and size x 15 of $stored, not 18 16"
    ;;
  module_missing | module_unloadable)
    # The program copied without its module, or beside a file of the module's name that is none,
    # and none installed: no dialog, and one line on stderr naming the module, both folders and
    # why it did not load.
    cp "$program" "$work/glimmerfall"
    [ "$case_name" = module_unloadable ] && : >"$work/glimmerfall-dialog.so"
    status=0
    (cd "$work" && timeout 60 ./glimmerfall /c) 2>"$work/stderr" || status=$?
    [ "$status" -ne 124 ] || fail "the program did not end"
    said=$(cat "$work/stderr")
    [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "stderr is not one line: $said"
    # This build's installed module would be in installed-module/ beside it.
    installed=$(dirname "$program")/installed-module/
    [[ $said == *"module glimmerfall-dialog.so could not be loaded from $work/ or $installed ("* ]] ||
      fail "stderr does not name the module and its folders: $said"
    if [ "$case_name" = module_missing ]; then
      reason="(in neither folder)"
    else
      reason="($work/glimmerfall-dialog.so: "
    fi
    [[ $said == *"$reason"* ]] || fail "stderr does not say $reason: $said"
      ;;
  typed_count_ok | typed_count_above_range | typed_count_not_a_number | typed_count_then_up_arrow | \
    typed_count_enter)
    printf '80\n0.5\n' >"$settings_file"
    start_dialog
    case "$case_name" in
      typed_count_ok) typed=150 then=ok expected=150 ;;
      typed_count_above_range) typed=500 then=ok expected=200 ;;
      typed_count_not_a_number) typed=abc then=ok expected=80 ;;
      typed_count_then_up_arrow) typed=150 then=up expected=151 ;;
      typed_count_enter) typed=150 then=enter expected=150 ;;
    esac
    type_count "$typed"
    case "$then" in
      up) click_at $up_arrow_x $up_arrow_y && click_at $ok_x $ok_y ;;
      enter) xdotool key Return ;;
      ok) click_at $ok_x $ok_y ;;
    esac
    expect_dialog_ended
    [ "$(stored_count)" = "$expected" ] || fail "\"$typed\" then $then stored $(stored_count)"
    ;;
  typed_count_shown_on_focus_loss)
    # Once the user leaves the field (Tab, a click on the size slider, or the wheel over the
    # slider, which moves it and leaves the focus in the field) it shows the count that OK saves:
    # "999" then looks like "200", pixel for pixel, and unlike "150".
    start_dialog
    wheel_over_the_slider() {
      xdotool mousemove --window "$dialog" 220 45 click 5
    }
    field_after() {  # field_after TEXT NAME ACTION...
      type_count "$1"
      "${@:3}"
      sleep 0.3
      import -window "$dialog" -crop 18x12+243+85 +repage "$work/field-$2.png"
    }
    same_field() {
      [ "$(compare -metric AE "$work/field-$1.png" "$work/field-$2.png" null: 2>&1)" = 0 ]
    }
    field_after 200 200 xdotool key Tab
    field_after 999 999-tab xdotool key Tab
    field_after 999 999-slider click_at 250 45
    field_after 999 999-wheel wheel_over_the_slider
    field_after 150 150 xdotool key Tab
    if [ -n "${GLIMMERFALL_SHOTS:-}" ]; then cp "$work"/field-*.png "$GLIMMERFALL_SHOTS/"; fi
    same_field 200 999-tab || fail "the field does not show 200 after 999 lost the focus"
    same_field 200 999-slider || fail "the field does not show 200 after 999 and a slider click"
    same_field 200 999-wheel || fail "the field does not show 200 after 999 and the wheel on the slider"
    ! same_field 200 150 || fail "the field's crop shows no digits"
    xdotool key Escape
    expect_dialog_ended
    ;;
  typed_count_in_the_preview)
    # The preview follows a typed count at once: one gift barely moves it, 200 move most of it.
    start_dialog
    type_count 1
    one=$(preview_motion)
    type_count 200
    many=$(preview_motion)
    [ "$many" -gt $((3 * one + 1000)) ] ||
      fail "pixels changing in 0.3 s: $one with 1 gift, $many with 200"
    xdotool key Escape
    expect_dialog_ended
    expect_settings_untouched
    ;;
  window_icon)
    # _NET_WM_ICON holds the package's gift icon at 16, 32, 48 and 64 pixels, pixel for pixel.
    start_dialog
    icons_dir=$(dirname "$0")/../../packaging/linux/icons
    xprop -id "$dialog" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/, */\n/g' >"$work/icon"
    [ -s "$work/icon" ] || fail "the dialog has no _NET_WM_ICON"
    offset=1
    for size in 16 32 48 64; do
      [ "$(sed -n "${offset}p;$((offset + 1))p" "$work/icon" | paste -s -d x)" = "${size}x$size" ] ||
        fail "no ${size}-pixel icon where expected"
      convert "$icons_dir/glimmerfall-$size.png" -depth 8 rgba:- | od -An -v -tu1 -w4 |
        awk '{printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3}' >"$work/expected"
      sed -n "$((offset + 2)),$((offset + 1 + size * size))p" "$work/icon" >"$work/shown"
      cmp -s "$work/expected" "$work/shown" || fail "the ${size}-pixel icon is not the package's"
      offset=$((offset + 2 + size * size))
    done
    xdotool key Escape
    expect_dialog_ended
    ;;
  placement_144)
    # At 144 dpi the 570 x 348 client area is centred on the 1920 x 1080 screen.
    printf 'Xft.dpi: 144\n' >"$work/resources"
    xrdb -nocpp -load "$work/resources"
    start_dialog
    read -r x y width height <<<"$(client_geometry "$dialog")"
    [ "$x $y $width $height" = "675 366 570 348" ] || fail "dialog at $x,$y, ${width}x$height"
    xdotool key Escape
    expect_dialog_ended
    ;;
  placement_two_monitors)
    # A 1920 x 1080 monitor left of a smaller primary: the dialog is centred on the primary.
    xrandr --output screen --off --fb "$screen_size" --dpi 96
    xrandr --setmonitor left 1920/508x1080/285+0+0 none
    xrandr --setmonitor '*right' 1024/270x768/203+1920+0 none
    start_dialog
    read -r x y _ _ <<<"$(client_geometry "$dialog")"
    [ "$x $y" = "$((1920 + (1024 - 380) / 2)) $(((768 - 232) / 2))" ] || fail "dialog at $x,$y"
    xdotool key Escape
    expect_dialog_ended
    ;;
  ok_on_a_full_disk)
    # The program runs from a small file system that is full, so neither the file beside it nor
    # the per-user one can be written. Bind mounts put the program and its module there without
    # taking its room; they need root.
    [ "$(id -u)" = 0 ] || fail "needs root to mount a small file system"
    app_folder=$work/full
    mkdir "$app_folder"
    mount -t tmpfs -o size=64k tmpfs "$app_folder" || fail "no tmpfs could be mounted"
    mounts=("$app_folder/glimmerfall-dialog.so" "$app_folder/glimmerfall" "$app_folder")
    touch "$app_folder/glimmerfall" "$app_folder/glimmerfall-dialog.so"
    mount --bind "$program" "$app_folder/glimmerfall"
    mount --bind "$dialog_module" "$app_folder/glimmerfall-dialog.so"
    settings_file=$app_folder/Glimmerfall_saver.cfg
    printf '17\n1.0\n' >"$settings_file"
    export XDG_CONFIG_HOME=$app_folder/config
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    desktop_font "Sans 8"
    dd if=/dev/zero of="$app_folder/filler" bs=4k 2>/dev/null || true
    start_dialog
    click_at $up_arrow_x $up_arrow_y
    click_at $ok_x $ok_y
    # The message box comes over the dialog, under the dialog's title.
    box=
    for _ in $(seq 50); do
      box=$(xdotool search --onlyvisible --name '^Glimmerfall Preferences$' | grep -vx "$dialog" |
        head -n 1) && [ -n "$box" ] && break
      sleep 0.1
    done
    [ -n "$box" ] || fail "OK on a full disk showed no message"
    sleep 0.5
    if [ -n "${GLIMMERFALL_SHOTS:-}" ]; then
      mkdir -p "$GLIMMERFALL_SHOTS"
      import -window root "$GLIMMERFALL_SHOTS/dialog-linux-not-saved.png"
    fi
    kill -0 "$app_pid" 2>/dev/null || fail "the dialog closed on a full disk"
    expect_settings_untouched
    # Its OK button has the focus; once it is closed the dialog is still there, and OK with room
    # on the disk again saves and closes it.
    xdotool key Return
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name '^Glimmerfall Preferences$' | grep -qvx "$dialog" || break
      sleep 0.1
    done
    xdotool search --onlyvisible --name '^Glimmerfall Preferences$' | grep -qvx "$dialog" &&
      fail "the message did not close"
    kill -0 "$app_pid" 2>/dev/null || fail "the dialog closed with the message"
    rm "$app_folder/filler"
    click_at $ok_x $ok_y
    expect_dialog_ended
    [ "$(stored_count)" = 18 ] || fail "the second OK stored $(stored_count)"
    ;;
  x_server_gone)
    start_dialog
    kill "$xvfb_pid"
    xvfb_pid=
    expect_dialog_ended
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "PASS ($case_name)"
