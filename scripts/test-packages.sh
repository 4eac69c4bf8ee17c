#!/usr/bin/env bash
# Makes both packages with scripts/package.sh and checks them the way a user's system meets them.
# The .deb: its files and fields, its Depends against its binaries and against the package lists of
# Debian 12 and 13 and the versions of Ubuntu 22.04 and 24.04, that apt resolves it here, lintian;
# its program unpacked and run as the caller (root in CI) by hand, full screen under Xvfb and under
# the real XScreenSaver daemon, while nothing appears in the unpacked tree. The installer: under
# Wine in a prefix of its own, a silent install, the saver it chooses, its uninstall entry, settings
# in %APPDATA%, a silent uninstall that removes the rooms painted in %LOCALAPPDATA% (a reinstall
# keeps them); over the user's own saver, that saver given back at uninstall
# and kept with /KEEPSAVER; the uninstaller's question about the settings.
# scripts/test.sh runs this last; the X helpers of the Linux test build are used here too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
root=$(pwd)
scripts/install-deps.sh linux-build linux-test windows-build windows-test package
scripts/package.sh >/dev/null
source scripts/checks.sh

version=$(sed -n 's/^project(Glimmerfall VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=dist/glimmerfall_${version}_amd64.deb
setup=dist/Glimmerfall-${version}-setup.exe
checks=$root/build-package/checks
rm -rf "$checks"
mkdir -p "$checks"

check "dist/ holds exactly $(basename "$deb") and $(basename "$setup")" \
  test "$(ls dist | LC_ALL=C sort)" = "$(printf '%s\n' "$(basename "$deb")" "$(basename "$setup")" | LC_ALL=C sort)"

# ---- the Debian package
contents=$(dpkg-deb -c "$deb")
listed() {  # listed PATH...: each path is in the package
  local path
  for path in "$@"; do
    awk '{print $6}' <<<"$contents" | grep -qx "./$path" || { echo "missing: $path"; return 1; }
  done
}
check "the .deb carries the program, its dialog module, daemon description, desktop entry, icons and manual page" \
  listed usr/bin/glimmerfall usr/lib/x86_64-linux-gnu/glimmerfall/glimmerfall-dialog.so \
  usr/share/xscreensaver/config/glimmerfall.xml usr/share/applications/glimmerfall.desktop \
  usr/share/applications/screensavers/glimmerfall.desktop usr/libexec/xscreensaver/glimmerfall \
  usr/lib/x86_64-linux-gnu/glimmerfall/glimmerfall-watcher \
  usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,256x256}/apps/glimmerfall.png \
  usr/share/man/man6/glimmerfall.6.gz \
  usr/share/doc/glimmerfall/copyright usr/share/doc/glimmerfall/changelog.gz
check "every file of the .deb lies under /usr and belongs to root" \
  test -z "$(awk '$2 != "root/root" || $6 !~ /^\.\/usr\// {print}' <<<"$contents")"

field() { dpkg-deb -f "$deb" "$1"; }
fields_hold() {
  [ "$(field Package)" = glimmerfall ] && [ "$(field Version)" = "$version" ] &&
    [ "$(field Architecture)" = amd64 ] && [ "$(field Section)" = x11 ] &&
    [ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] &&
    [ "$(field Recommends)" = xdg-utils ] ||
    { dpkg-deb -f "$deb"; return 1; }
}
check "the .deb's fields: glimmerfall $version amd64, section x11, maintainer, description, Recommends xdg-utils" fields_hold
check "apt resolves installing it" sh -c "apt-get install -s './$deb' | grep -q '^Inst glimmerfall '"
lintian_output=$(lintian --allow-root "$deb" 2>&1 || true)
check "lintian reports no errors ($(grep -c '^W:' <<<"$lintian_output" || true) warnings)" \
  sh -c "! grep '^E:' <<'LINTIAN'
$lintian_output
LINTIAN"
grep '^W:' <<<"$lintian_output" || true

unpacked=$checks/unpacked
dpkg-deb -x "$deb" "$unpacked"
program=$unpacked/usr/bin/glimmerfall
snapshot() { (cd "$unpacked" && find . -printf '%p %s %T@ %m\n' | sort); }
before=$(snapshot)

# Its Depends against what its binaries link, and against what each release ships: Debian's through
# apt's resolver on that release's package list alone, Ubuntu's from the table of their versions.
source scripts/packages/depends.sh
source scripts/packages/debian-roots.sh
depends=$(field Depends)
mapfile -t binaries < <(find "$unpacked" -type f -exec sh -c '[ "$(head -c 4 "$1" | tail -c 3)" = ELF ]' _ {} \; -print)
mkdir -p "$checks/shlibdeps/debian"
: >"$checks/shlibdeps/debian/control"
shlibdeps=$(cd "$checks/shlibdeps" && dpkg-shlibdeps -O "${binaries[@]/#/-e}" 2>/dev/null |
  sed -n 's/^shlibs:Depends=//p')
check "its Depends name each library that dpkg-shlibdeps finds its ${#binaries[@]} binaries link, at the floors their symbols need, and no other" \
  depends_match_shlibdeps "$depends" "${shlibdeps:?dpkg-shlibdeps named nothing}"
# Ubuntu 22.04's glibc and libstdc++ (GCC 12).
check "its binaries need no glibc above 2.35 and no libstdc++ above GLIBCXX 3.4.30, CXXABI 1.3.13" \
  symbol_versions_within GLIBC_2.35 GLIBCXX_3.4.30 CXXABI_1.3.13 -- "${binaries[@]}"
installs() {  # installs PLAN: apt's simulated install would unpack glimmerfall
  grep -q '^Inst glimmerfall ' <<<"$1" || { echo "$1"; return 1; }
}
mapfile -t depends_names < <(depends_alternatives "$depends" | cut -d' ' -f2)
for debian_release in bookworm:12 trixie:13; do
  number=${debian_release#*:}
  debian_release=${debian_release%:*}
  check "Debian $number's package list is at hand ($debian_archive)" debian_root "$debian_release"
  plan=$(in_debian "$debian_release" apt-get install -s "./$deb" 2>&1 || true)
  check "on Debian $number with nothing installed apt resolves installing it ($(grep -c '^Inst ' <<<"$plan") packages)" \
    installs "$plan"
  # apt's candidate for each name of the Depends: none for a name that other packages provide.
  versions=$(in_debian "$debian_release" apt-cache policy "${depends_names[@]}" |
    awk '/^[^ ]/ {name = $1; sub(/:$/, "", name)} /^ *Candidate:/ && $2 != "(none)" {print name, $2}')
  check "... and each clause of its Depends names a real package of Debian $number at its floor" \
    met_by "$versions" "$depends"
done
for ubuntu_release in 22.04 24.04; do
  # The table's column for the release is the one its "# package" heading names.
  versions=$(awk -v release="$ubuntu_release" '$1 == "#" && $2 == "package" {
      for (i = 3; i <= NF; i++) if ($i == release) column = i - 1 }
    column && $1 !~ /^#/ && $column != "-" {print $1, $column}' scripts/packages/ubuntu.list)
  check "each clause of its Depends names a package of Ubuntu $ubuntu_release at its floor" \
    met_by "${versions:?no column for Ubuntu $ubuntu_release}" "$depends"
done
check "the desktop entry opens the settings dialog" \
  grep -qx 'Exec=glimmerfall /c' "$unpacked/usr/share/applications/glimmerfall.desktop"
check "the screen savers' theme entry runs the program in their window, linked from their hack folder" sh -c \
  "grep -qx 'Exec=glimmerfall -root' '$unpacked/usr/share/applications/screensavers/glimmerfall.desktop' &&
   test \"\$(readlink '$unpacked/usr/libexec/xscreensaver/glimmerfall')\" = ../../bin/glimmerfall"
icon_sizes() {
  local size
  for size in 16x16 32x32 48x48 64x64 256x256; do
    [ "$(identify -format '%wx%h' "$unpacked/usr/share/icons/hicolor/$size/apps/glimmerfall.png")" = "$size" ] ||
      return 1
  done
}
check "the icons are pictures of their sizes" icon_sizes
# The line a user adds to ~/.xscreensaver, the same in the manual page and the README.
programs_line='"Glimmerfall"  glimmerfall -root  \n\'
check "the manual page and the README give the same ~/.xscreensaver line" sh -c \
  "MANWIDTH=100 man -l '$unpacked/usr/share/man/man6/glimmerfall.6.gz' 2>/dev/null | grep -qF '$programs_line' &&
   grep -qF '$programs_line' README.md"

as_who="as $(id -un)"
settings_written_to() {  # settings_written_to FILE ENV...: /a creates the 17-byte file there
  local file=$1
  shift
  env -i PATH="$PATH" "$@" "$program" /a && [ "$(stat -c %s "$file" 2>/dev/null)" = 17 ]
}
check "/a of the unpacked program $as_who writes its settings to \$XDG_CONFIG_HOME/glimmerfall/" \
  settings_written_to "$checks/xdg/glimmerfall/Glimmerfall_saver.cfg" HOME="$checks/home" \
  XDG_CONFIG_HOME="$checks/xdg"
check "... and without \$XDG_CONFIG_HOME to ~/.config/glimmerfall/" \
  settings_written_to "$checks/home/.config/glimmerfall/Glimmerfall_saver.cfg" HOME="$checks/home"

helpers=$root/build-test/tests
if [ ! -x "$helpers/glimmerfall-test-probe" ] || [ ! -x "$helpers/glimmerfall-test-key-holder" ]; then
  cmake -S . -B build-test -DGLIMMERFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build-test -j"$(nproc)" \
    --target glimmerfall-test-probe glimmerfall-test-key-holder glimmerfall-test-host >/dev/null
fi
x11_script() {  # x11_script NAME ARGUMENT...: a backend test script run on the unpacked program
  GLIMMERFALL=$program PROBE=$helpers/glimmerfall-test-probe HOST=$helpers/glimmerfall-test-host \
    KEY_HOLDER=$helpers/glimmerfall-test-key-holder bash "tests/x11/scripts/$1" "${@:2}"
}
check "/s of the unpacked program shows the moving scene full screen under Xvfb, until a key" \
  x11_script full_screen.sh key
check "the XScreenSaver daemon runs the unpacked program as its hack and it shows the scene" \
  x11_script xscreensaver.sh
check "running it wrote nothing into the unpacked tree (usr/)" test "$(snapshot)" = "$before"

# ---- the Windows installer: a 64-bit program with the version and the saver's icon; then under Wine
# in a prefix of its own
installer_resources() {
  local resources
  x86_64-w64-mingw32-objdump -f "$setup" | grep -q 'file format pei-x86-64' || return 1
  resources=$(x86_64-w64-mingw32-windres -i "$setup" -O rc 2>/dev/null) || return 1
  grep -qF "\"ProductVersion\", \"$version\"" <<<"$resources" && grep -qF RT_GROUP_ICON <<<"$resources"
}
check "the installer is 64-bit and carries version $version and an icon" installer_resources
wine_display "$checks/wine-prefix"
wineboot -i >/dev/null 2>&1

desktop_key='HKCU\Control Panel\Desktop'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimmerfall'
# registry_value KEY NAME: the value's data, nothing when there is none.
registry_value() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# in_wine COMMAND...: a Windows program, waited for with everything it started (an uninstaller
# copies itself away and runs from there): until the prefix's wineserver has ended.
in_wine() {
  wine "$@" >/dev/null 2>&1 && wineserver -w
}
system32=$WINEPREFIX/drive_c/windows/system32

check "the installer installs silently (/S)" in_wine "$setup" /S
saver=$(registry_value "$desktop_key" SCRNSAVE.EXE)
saver_unix=$(winepath -u "$saver" 2>/dev/null || true)
check "SCRNSAVE.EXE names the installed saver in the real System32 ($saver)" \
  sh -c "[ '$saver_unix' -ef '$system32/Glimmerfall.scr' ] && cmp -s '$saver_unix' build-win-package/Glimmerfall.scr"
check "the saver is active (ScreenSaveActive = 1)" \
  test "$(registry_value "$desktop_key" ScreenSaveActive)" = 1
uninstall_entry() {
  local name
  for name in DisplayName DisplayIcon Publisher UninstallString QuietUninstallString EstimatedSize; do
    [ -n "$(registry_value "$uninstall_key" "$name")" ] || { echo "no $name"; return 1; }
  done
  [ "$(registry_value "$uninstall_key" DisplayVersion)" = "$version" ]
}
check "Add/Remove Programs lists it, version $version" uninstall_entry
appdata=$(wine_folder APPDATA)
installed_settings() {
  in_wine "$saver" /a &&
    [ "$(stat -c %s "$appdata/Glimmerfall/Glimmerfall_saver.cfg" 2>/dev/null)" = 17 ] &&
    [ -z "$(find "$system32" -maxdepth 1 -iname '*_saver.cfg')" ]
}
check "/a of the installed saver writes its settings to %APPDATA%\\Glimmerfall, none to System32" \
  installed_settings

uninstaller=$(registry_value "$uninstall_key" QuietUninstallString)
uninstaller_unix=$(winepath -u "$(sed 's/^"\([^"]*\)".*/\1/' <<<"$uninstaller")")
uninstaller_exe=$(winepath -w "$uninstaller_unix")
# The rooms painted for the user's screens, a partial one, and a file of someone else's beside
# the cache folder: a reinstall over Glimmerfall keeps the paintings.
local_appdata=$(wine_folder LOCALAPPDATA)
painting_cache=$local_appdata/Glimmerfall/Cache
paintings() {
  mkdir -p "$painting_cache" && echo painted >"$painting_cache/room-01-1920x1080.rgb" &&
    echo partial >"$painting_cache/room-01-3840x2160.rgb.part" &&
    echo theirs >"$local_appdata/Glimmerfall/notes.txt"
}
reinstall_keeps_paintings() {
  paintings && in_wine "$setup" /S && [ -s "$painting_cache/room-01-1920x1080.rgb" ] &&
    [ -s "$painting_cache/room-01-3840x2160.rgb.part" ]
}
check "a reinstall over Glimmerfall keeps the rooms painted in %LOCALAPPDATA%\\Glimmerfall\\Cache" \
  reinstall_keeps_paintings
check "the uninstaller runs silently (/S)" in_wine "$uninstaller_exe" /S
check "... and removes %LOCALAPPDATA%\\Glimmerfall\\Cache, keeping what else lies beside it" \
  sh -c "[ ! -e '$painting_cache' ] && [ -s '$local_appdata/Glimmerfall/notes.txt' ]"
rm -f "$local_appdata/Glimmerfall/notes.txt"
all_gone() {
  [ ! -e "$system32/Glimmerfall.scr" ] && [ ! -e "$uninstaller_unix" ] &&
    [ ! -e "$(dirname "$uninstaller_unix")" ] && ! wine reg query "$uninstall_key" >/dev/null 2>&1
}
check "... and removes every file it wrote and its uninstall entry" all_gone
check "... and resets SCRNSAVE.EXE, which named the saver" \
  test -z "$(registry_value "$desktop_key" SCRNSAVE.EXE)"
other_saver_kept() {
  in_wine "$setup" /S &&
    wine reg add "$desktop_key" /v SCRNSAVE.EXE /d 'C:\windows\system32\other.scr' /f >/dev/null 2>&1 &&
    in_wine "$uninstaller_exe" /S &&
    [ "$(registry_value "$desktop_key" SCRNSAVE.EXE)" = 'C:\windows\system32\other.scr' ] &&
    [ ! -e "$system32/Glimmerfall.scr" ]
}
check "a saver chosen after the install stays chosen when Glimmerfall is removed" other_saver_kept
# A file of the user's own in the cache folder, and the cache folder a link to another folder.
foreign_files_kept() {
  in_wine "$setup" /S && paintings && echo theirs >"$painting_cache/notes.txt" &&
    in_wine "$uninstaller_exe" /S &&
    [ ! -e "$painting_cache/room-01-1920x1080.rgb" ] && [ -s "$painting_cache/notes.txt" ] &&
    [ -s "$local_appdata/Glimmerfall/notes.txt" ] && rm -r "$local_appdata/Glimmerfall"
}
check "... removing only the names the saver writes there" foreign_files_kept
linked_cache_left() {
  local elsewhere=$checks/elsewhere
  mkdir -p "$elsewhere" "$local_appdata/Glimmerfall" && echo theirs >"$elsewhere/room-01-1920x1080.rgb" &&
    ln -sfn "$elsewhere" "$painting_cache" && in_wine "$setup" /S &&
    in_wine "$uninstaller_exe" /S && [ -s "$elsewhere/room-01-1920x1080.rgb" ] &&
    rm -r "$local_appdata/Glimmerfall"
}
check "... and never through a link in the cache folder's place" linked_cache_left

# The user's own saver (a stand-in Ribbons.scr) with saving off: the installer makes Glimmerfall
# current unless told /KEEPSAVER, and the uninstaller gives the user's saver back as it was.
ribbons='C:\windows\system32\Ribbons.scr'
echo stand-in >"$system32/Ribbons.scr"
users_saver() {
  wine reg add "$desktop_key" /v SCRNSAVE.EXE /d "$ribbons" /f >/dev/null 2>&1 &&
    wine reg add "$desktop_key" /v ScreenSaveActive /d 0 /f >/dev/null 2>&1
}
saver_is() {  # saver_is SCR ACTIVE
  [ "$(registry_value "$desktop_key" SCRNSAVE.EXE)" = "$1" ] &&
    [ "$(registry_value "$desktop_key" ScreenSaveActive)" = "$2" ]
}
settings_file=$appdata/Glimmerfall/Glimmerfall_saver.cfg
installed_over_ribbons() {
  users_saver && in_wine "$setup" /S && saver_is 'C:\windows\system32\Glimmerfall.scr' 1
}
check "over the user's Ribbons.scr with saving off, /S makes Glimmerfall current and saving on" \
  installed_over_ribbons
# The user's settings, as the dialog's OK leaves them.
users_settings() {
  mkdir -p "$(dirname "$settings_file")" && printf '12\r\n0.8\r\n' >"$settings_file"
}
ribbons_given_back() {
  users_settings &&
    in_wine "$uninstaller_exe" /S && saver_is "$ribbons" 0 &&
    [ -s "$settings_file" ] && [ ! -e "$system32/Glimmerfall.scr" ]
}
check "... and the silent uninstall gives Ribbons.scr back with saving off, keeping the settings" \
  ribbons_given_back
kept_with_keepsaver() {
  users_saver && in_wine "$setup" /S /KEEPSAVER && [ -e "$system32/Glimmerfall.scr" ] &&
    saver_is "$ribbons" 0
}
check "/S /KEEPSAVER installs the saver and leaves the user's Ribbons.scr current, saving off" \
  kept_with_keepsaver

# The uninstaller's own windows, as a person answers them: Uninstall on the first page, Yes to
# removing the settings, Close at the end.
uninstaller_windows() { xdotool search --onlyvisible --name 'Glimmerfall Uninstall' 2>/dev/null || true; }
press_in() {  # press_in WINDOW KEY
  xdotool windowfocus --sync "$1" && xdotool key "$2"
}
answer_yes_to_the_settings_question() {
  local windows
  users_settings
  wine "$uninstaller_exe" >/dev/null 2>&1 &
  for _ in $(seq 60); do [ -n "$(uninstaller_windows)" ] && break; sleep 0.5; done
  press_in "$(uninstaller_windows | head -n 1)" Return || return 1
  for _ in $(seq 60); do [ "$(uninstaller_windows | wc -l)" -ge 2 ] && break; sleep 0.5; done
  windows=$(uninstaller_windows)
  [ "$(wc -l <<<"$windows")" -ge 2 ] || { echo "no question about the settings"; return 1; }
  press_in "$(tail -n 1 <<<"$windows")" alt+y || return 1
  sleep 1
  press_in "$(uninstaller_windows | head -n 1)" Return || return 1
  timeout 30 wineserver -w
  [ ! -e "$appdata/Glimmerfall" ] && [ ! -e "$system32/Glimmerfall.scr" ]
}
check "the uninstaller asks whether to remove the settings, and Yes removes %APPDATA%\\Glimmerfall" \
  answer_yes_to_the_settings_question

summary packages
