#!/usr/bin/env bash
# Builds Glimmerfall.scr and the Windows test programs with MinGW-w64 and checks them under Wine
# inside Xvfb: the unit tests, /a, /s (and a second /s), /s on two monitors, /c (its place, its
# keys, a typed count and what the field shows on leaving it, OK on a full disk, and its text
# and place at 96 to 192 dpi), /p with every kind of host, and the settings file in folders of
# non-ASCII names and beside another user's in a shared folder. Screenshots land in
# build-win/wine-checks/. scripts/test.sh runs this after the Linux tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
source scripts/build-cache.sh
scripts/install-deps.sh windows-build windows-test
root=$(pwd)
build=$root/build-win
checks=$build/wine-checks

mkdir -p "$build"
# quietly: the logs are shown only when a step fails
if ! { cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DGLIMMERFALL_TESTS=ON &&
  cmake --build "$build" -j2; } >"$build/build.log" 2>&1; then
  tail -50 "$build/build.log"
  exit 1
fi
saver=$build/Glimmerfall.scr

source scripts/checks.sh

# The .scr imports system DLLs only: no C++ runtime, pthread, zlib or libpng DLL.
imports=$(x86_64-w64-mingw32-objdump -p "$saver" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
unexpected=$(echo "$imports" | grep -v -x -E \
  'kernel32.dll|user32.dll|gdi32.dll|shell32.dll|comctl32.dll|winmm.dll|dwmapi.dll|advapi32.dll|msvcrt.dll' || true)
report "$([ -z "$unexpected" ] && echo 0 || echo 1)" \
  "Glimmerfall.scr imports only system DLLs ($(echo $imports))"

# Its resources, read back from the file: the name the screen-saver list shows (string 1), the
# manifest with common controls v6 and per-monitor DPI awareness, the version and the icon.
resources=$(x86_64-w64-mingw32-windres -i "$saver" -O rc 2>/dev/null || true)
status=0
for expected in '1, "Glimmerfall"' 'RT_MANIFEST' 'Microsoft.Windows.Common-Controls' \
  'PerMonitorV2, PerMonitor' 'VERSIONINFO' 'RT_GROUP_ICON'; do
  grep -q -F "$expected" <<<"$resources" || status=1
done
report $status "Glimmerfall.scr carries its name, manifest, version and icon"

wine_display "$build/wine-prefix"

# One prefix for all checks. Unmanaged windows: without a window manager every managed window
# takes seconds to close.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
fi
# One wineserver for all checks (stopping one left over from an earlier run of this prefix), so that
# each start measures the program rather than Wine's own start.
wineserver -k 2>/dev/null || true
wineserver -p
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
# 96 dpi, whatever an earlier run left: the checks below click at 96-dpi places.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
rm -rf "$checks"
mkdir -p "$checks/run"
cp "$saver" "$checks/run/"
scr=$checks/run/Glimmerfall.scr
settings=$checks/run/Glimmerfall_saver.cfg

# The portable unit tests, built for Windows (another C runtime, another printf). Each test's name
# is logged as it starts, so a program that dies leaves in its log the test it died in. A program
# that wrote nothing at all never reached its first test (Wine, once in many runs, starts nothing
# and says nothing): it is started once more, and the report says so. Any other failure stands.
unit_tests_under_wine() {  # unit_tests_under_wine PROGRAM LOG
  (cd "$build/tests" && timeout 600 wine "$1") >"$2" 2>&1
}
for program in "$build"/tests/*_tests.exe; do
  name=$(basename "$program" .exe)
  log=$checks/$name.log
  status=0
  again=""
  unit_tests_under_wine "$program" "$log" || status=$?
  if [ $status -ne 0 ] && [ ! -s "$log" ]; then
    again=", started again after Wine ran nothing with status $status"
    status=0
    unit_tests_under_wine "$program" "$log" || status=$?
  fi
  passed_count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests*\./\1 passed/p' "$log")
  report $status "$name under Wine (${passed_count:-status $status}$again)"
  [ $status -eq 0 ] || tail -30 "$log"
done

# The distinct colours in a part of the screen: 1 while nothing is drawn there.
colours_at() {  # colours_at WxH+X+Y
  import -window root -crop "$1" +repage png:- 2>/dev/null | identify -format '%k' - 2>/dev/null ||
    echo 0
}
# Waits up to $2 seconds for a process to end; true when it did.
ended_within() {  # ended_within PID SECONDS
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
window_shown() {  # window_shown TITLE
  xwininfo -root -tree 2>/dev/null | grep -q "\"$1\""
}

# /a: nothing shown, the settings file created beside the program.
rm -f "$settings"
timeout 60 wine "$scr" /a >/dev/null 2>&1 || true
report "$([ "$(stat -c %s "$settings" 2>/dev/null)" = 17 ] && echo 0 || echo 1)" \
  "/a creates the 17-byte settings file beside the program"

# /s: the scene over the whole screen, until a key goes down. The times are upper bounds: a
# screenshot takes a good part of a second on a busy machine.
elapsed_ms() { echo $((($(date +%s%N) - start) / 1000000)); }
start=$(date +%s%N)
wine "$scr" /s >/dev/null 2>&1 &
saver_pid=$!
window_ms=""
first_frame_ms=""
for _ in $(seq 600); do
  if [ -z "$window_ms" ] && window_shown Glimmerfall; then
    window_ms=$(elapsed_ms)
  fi
  if [ -n "$window_ms" ] && [ "$(colours_at 256x256+384+256)" -gt 100 ]; then
    first_frame_ms=$(elapsed_ms)
    break
  fi
  sleep 0.02
done
report "$([ -n "$first_frame_ms" ] && echo 0 || echo 1)" \
  "/s shows the scene full screen (window after ${window_ms:-never} ms, first frame seen after ${first_frame_ms:-never} ms)"
sleep 1
import -window root "$checks/full-screen.png"

# The console display going off stops the drawing; on again, it goes on. Nothing else changes
# what the screen shows here, so a part with gifts in it stays the same while the display is off.
region_sum() { import -window root -crop 640x480+320+240 +repage rgb:- 2>/dev/null | md5sum; }
display_state() { wine "$build/tests/desktop_probe.exe" display-state Glimmerfall "$1" 2>/dev/null; }
status=1
if display_state 0; then
  sleep 0.5
  off_before=$(region_sum)
  sleep 1
  off_after=$(region_sum)
  display_state 1
  sleep 0.5
  on_before=$(region_sum)
  sleep 0.5
  on_after=$(region_sum)
  [ "$off_before" = "$off_after" ] && [ "$on_before" != "$on_after" ] && status=0
fi
report $status "/s draws nothing while the console display is off and goes on when it is on again"

# A second /s while one runs finds the session's mutex held: it shows nothing and ends at once
# (without the mutex it ran full screen until input, as Wine never reports the running state).
second_start=$(date +%s%N)
status=0
timeout 20 wine "$scr" /s >/dev/null 2>&1 || status=$?
report $status "a second /s while one runs ends at once (after \
$((($(date +%s%N) - second_start) / 1000000)) ms)"
status=1
if kill -0 "$saver_pid" 2>/dev/null; then
  xdotool key space
  ended_within "$saver_pid" 15 && status=0
fi
report $status "/s runs until a key ends it"
kill "$saver_pid" 2>/dev/null || true

# Where the dialog lies: "L T R B X Y WL WT WR WB" (desktop_probe place), and whether its outer
# rectangle is centred on its monitor's work area, within 2 pixels, and inside it.
dialog_place() { wine "$build/tests/desktop_probe.exe" place "Glimmerfall Preferences" 2>/dev/null || true; }
centred_in_work_area() {  # centred_in_work_area "L T R B X Y WL WT WR WB"
  awk '{ dx = ($1 + $3) - ($7 + $9); dy = ($2 + $4) - ($8 + $10)
         exit !(dx <= 4 && dx >= -4 && dy <= 4 && dy >= -4 &&
                $1 >= $7 && $2 >= $8 && $3 <= $9 && $4 <= $10) }' <<<"$1"
}
# Starts /c and waits for its dialog; sets client_x and client_y to its client area's corner.
start_dialog() {
  wine "$scr" /c >/dev/null 2>&1 &
  saver_pid=$!
  for _ in $(seq 300); do window_shown "Glimmerfall Preferences" && break; sleep 0.1; done
  sleep 1.5
  place=$(dialog_place)
  read -r _ _ _ _ client_x client_y _ <<<"${place:-0 0 0 0 0 0}"
}

# /c: the dialog with its native controls, centred on the primary's work area; one click on the
# stepper's up arrow, then OK, writes 81 gifts.
rm -f "$settings"
start_dialog
sleep 0.5
import -window root "$checks/dialog.png"
report "$(centred_in_work_area "$place" && echo 0 || echo 1)" \
  "/c centres the dialog on the work area (outer, client, work area: $place)"
report "$([ "$(colours_at 129x96+$((client_x + 12))+$((client_y + 12)))" -gt 100 ] && echo 0 || echo 1)" \
  "/c shows the dialog with the scene running in its preview"
xdotool mousemove $((client_x + 267 + 9)) $((client_y + 80 + 5)) click 1
sleep 0.5
status=1
if kill -0 "$saver_pid" 2>/dev/null; then
  xdotool mousemove $((client_x + 300 + 35)) $((client_y + 15 + 12)) click 1
  ended_within "$saver_pid" 15 && status=0
fi
report $status "/c runs until OK ends it"
report "$(head -c 4 "$settings" 2>/dev/null | grep -q '^81' && echo 0 || echo 1)" \
  "OK writes the count the stepper set ($(head -n 1 "$settings" 2>/dev/null | tr -d '\r'))"
kill "$saver_pid" 2>/dev/null || true

# The dialog's keys: Escape, Enter on Cancel (where the focus starts) and Alt+F4 end it without
# writing; Tab goes round from Cancel by More... to the slider, the field and the stepper, whose
# Up key steps it, and Enter there presses OK.
dialog_keys() {  # dialog_keys NAME EXPECTED_FILE KEY...
  local name=$1 expected=$2
  shift 2
  printf '17\r\n1.0\r\n' >"$settings"
  wine "$scr" /c >/dev/null 2>&1 &
  saver_pid=$!
  for _ in $(seq 300); do window_shown "Glimmerfall Preferences" && break; sleep 0.1; done
  sleep 1.5
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
  status=1
  ended_within "$saver_pid" 15 &&
    [ "$(tr -d '\r' <"$settings" | awk 'NR == 1 {c = $1} NR == 2 {s = $1} END {print c, s * 15}')" = "$expected" ] &&
    status=0
  report $status "/c: $name ends the dialog, leaving count and size x 15 at $expected ($(tr '\r\n' '  ' <"$settings"))"
  kill "$saver_pid" 2>/dev/null || true
}
dialog_keys "Escape" "17 15" Escape
dialog_keys "Enter on Cancel" "17 15" Return
dialog_keys "Alt+F4" "17 15" alt+F4
dialog_keys "Enter on the stepper after Tab" "18 16" Tab Tab Right Tab Tab Up Return

# A count typed into the field: clicked into, emptied, typed, then the dialog ended by a click on
# OK or by Enter, or the stepper's up arrow clicked first.
typed_count() {  # typed_count TEXT THEN EXPECTED
  printf '80\r\n0.5\r\n' >"$settings"
  start_dialog
  xdotool mousemove $((client_x + 253)) $((client_y + 90)) click 1
  sleep 0.2
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 50 "$1"
  sleep 0.3
  case "$2" in
    up-then-ok)
      xdotool mousemove $((client_x + 267 + 9)) $((client_y + 80 + 5)) click 1
      sleep 0.3
      xdotool mousemove $((client_x + 300 + 35)) $((client_y + 15 + 12)) click 1
      ;;
    enter) xdotool key Return ;;
    ok) xdotool mousemove $((client_x + 300 + 35)) $((client_y + 15 + 12)) click 1 ;;
  esac
  status=1
  ended_within "$saver_pid" 15 && [ "$(head -n 1 "$settings" | tr -d '\r')" = "$3" ] && status=0
  report $status "/c: \"$1\" typed into the count field, then $2, stores $3 ($(head -n 1 "$settings" | tr -d '\r'))"
  kill "$saver_pid" 2>/dev/null || true
}
typed_count 150 ok 150
typed_count 500 ok 200
typed_count abc ok 80
typed_count 150 up-then-ok 151
typed_count 150 enter 150

# Once the focus leaves the field (Tab), it shows the count that OK saves: "999" then looks like
# "200" there, pixel for pixel, and unlike "150".
field_after_tab() {  # field_after_tab TEXT
  xdotool mousemove $((client_x + 253)) $((client_y + 90)) click 1
  sleep 0.2
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 50 "$1"
  xdotool key Tab
  sleep 0.5
  import -window root -crop 20x14+$((client_x + 243))+$((client_y + 83)) +repage \
    "$checks/field-$1.png"
}
same_field() {  # same_field TEXT TEXT
  [ "$(compare -metric AE "$checks/field-$1.png" "$checks/field-$2.png" null: 2>&1)" = 0 ]
}
printf '80\r\n0.5\r\n' >"$settings"
start_dialog
for text in 200 999 150; do field_after_tab $text; done
report "$(same_field 200 999 && ! same_field 200 150 && echo 0 || echo 1)" \
  "/c: \"999\" typed into the count field shows 200 once the focus leaves it"
kill "$saver_pid" 2>/dev/null || true

# Only root may mount file systems and hand files to another user.
if [ "$(id -u)" = 0 ]; then
  # OK on a full disk: the program on a small file system that is full, with its %APPDATA% there
  # too (set through cmd, as Wine takes it from its registry). A message box says so and the
  # dialog stays; once there is room, OK saves and ends it.
  # Outside $checks, which the next run removes first: a mount left by a failed run cannot stop it.
  full=$(mktemp -d)
  mount -t tmpfs -o size=64k tmpfs "$full"
  touch "$full/Glimmerfall.scr"
  mount --bind "$saver" "$full/Glimmerfall.scr"
  mkdir "$full/appdata"
  printf '17\r\n1.0\r\n' >"$full/Glimmerfall_saver.cfg"
  dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true
  wine cmd /c "set APPDATA=$(winepath -w "$full/appdata")&& start /wait $(winepath -w "$full/Glimmerfall.scr") /c" \
    >/dev/null 2>&1 &
  saver_pid=$!
  for _ in $(seq 300); do window_shown "Glimmerfall Preferences" && break; sleep 0.1; done
  sleep 1.5
  read -r _ _ _ _ client_x client_y _ <<<"$(dialog_place)"
  xdotool mousemove $((client_x + 267 + 9)) $((client_y + 80 + 5)) click 1
  sleep 0.3
  xdotool mousemove $((client_x + 300 + 35)) $((client_y + 15 + 12)) click 1
  titled_windows() { xwininfo -root -tree 2>/dev/null | grep -c '"Glimmerfall Preferences"' || true; }
  for _ in $(seq 50); do [ "$(titled_windows)" -ge 2 ] && break; sleep 0.1; done
  sleep 0.5
  import -window root "$checks/dialog-not-saved.png"
  status=1
  [ "$(titled_windows)" -ge 2 ] && kill -0 "$saver_pid" 2>/dev/null &&
    [ "$(head -n 1 "$full/Glimmerfall_saver.cfg" | tr -d '\r')" = 17 ] && status=0
  report $status "/c: OK on a full disk says so in a message box and the dialog stays open"
  xdotool key Return
  sleep 0.5
  rm -f "$full/filler"
  xdotool mousemove $((client_x + 300 + 35)) $((client_y + 15 + 12)) click 1
  status=1
  ended_within "$saver_pid" 15 && [ "$(head -n 1 "$full/Glimmerfall_saver.cfg" | tr -d '\r')" = 18 ] &&
    status=0
  report $status "/c: after the message, OK with room on the disk saves and ends the dialog"
  kill "$saver_pid" 2>/dev/null || true
  umount "$full/Glimmerfall.scr" "$full" || true
  rmdir "$full"

  # Beside the program in a folder others can write, settings another user left there are
  # neither read nor replaced: /a keeps them, and the defaults go to %APPDATA%\Glimmerfall.
  shared=$checks/shared
  mkdir -p "$shared"
  chmod 0777 "$shared"
  cp "$saver" "$shared/"
  printf '7\r\n2.0\r\n' >"$shared/Glimmerfall_saver.cfg"
  chmod 0666 "$shared/Glimmerfall_saver.cfg"
  chown 65533:65533 "$shared/Glimmerfall_saver.cfg"
  user_settings=$(wine_folder APPDATA)/Glimmerfall/Glimmerfall_saver.cfg
  rm -f "$user_settings"
  timeout 60 wine "$shared/Glimmerfall.scr" /a >/dev/null 2>&1 || true
  status=1
  [ "$(tr -d '\r' <"$shared/Glimmerfall_saver.cfg" | head -n 1)" = 7 ] &&
    [ "$(head -n 1 "$user_settings" 2>/dev/null | tr -d '\r')" = 80 ] && status=0
  report $status "another user's settings beside the program in a folder others can write are left alone"
  rm -f "$user_settings"
fi

# The dialog at each density (Wine's LogPixels): every label, button and the count field holding
# "200" fits its control in the font the control has; a screenshot of each.
cp "$build/tests/dialog_text_fit.exe" "$checks/run/"
for dpi in 96 120 144 192; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  (cd "$checks/run" && timeout 120 wine dialog_text_fit.exe 4000) >"$checks/dialog-$dpi.log" 2>&1 &
  probe_pid=$!
  for _ in $(seq 300); do window_shown "Glimmerfall Preferences" && break; sleep 0.1; done
  sleep 2
  import -window root "$checks/dialog-$dpi.png"
  place=$(dialog_place)
  report "$(centred_in_work_area "$place" && echo 0 || echo 1)" \
    "/c at $dpi dpi: the dialog is centred on the work area ($place)"
  status=0
  wait "$probe_pid" || status=$?
  report $status "/c at $dpi dpi: every text fits its control ($(sed -n '1p' "$checks/dialog-$dpi.log"))"
  [ $status -eq 0 ] || cat "$checks/dialog-$dpi.log"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# /p: the saver's window becomes a child of a host in another process and ends with it. Wine does
# not show what a child window of another process draws, so the drawing is checked with the host
# in the same process.
status=0
timeout 120 wine "$build/tests/preview_host.exe" other "$(winepath -w "$scr")" \
  >"$checks/preview-other.log" 2>&1 || status=$?
report $status "/p in another process's host window"
[ $status -eq 0 ] || cat "$checks/preview-other.log"
status=0
(cd "$checks/run" && timeout 120 wine "$build/tests/preview_host.exe" same) \
  >"$checks/preview-same.log" 2>&1 || status=$?
report $status "/p draws the scene into the host window"
[ $status -eq 0 ] || cat "$checks/preview-same.log"
for case in host-exits cannot-host; do
  status=0
  timeout 120 wine "$build/tests/preview_host.exe" "$case" "$(winepath -w "$scr")" \
    >"$checks/preview-$case.log" 2>&1 || status=$?
  report $status "/p with a host that $case ($(grep -o 'ended after [0-9]* ms' \
    "$checks/preview-$case.log" | paste -s -d ,))"
  [ $status -eq 0 ] || cat "$checks/preview-$case.log"
done

# Folders whose names are not plain ASCII, for the program and for %APPDATA%.
status=0
(cd "$checks" && timeout 300 wine "$build/tests/unicode_paths.exe" check "$(winepath -w "$scr")") \
  >"$checks/unicode-paths.log" 2>&1 || status=$?
report $status "settings beside the program and in %APPDATA% under non-ASCII folder names"
[ $status -eq 0 ] || cat "$checks/unicode-paths.log"

# /s on two monitors, in a display of its own with the monitors Wine is told of.
status=0
tests/windows/monitors.sh "$build" || status=$?
report $status "/s on two monitors (tests/windows/monitors.sh)"

summary windows
