#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing, after one
# package-list update. Run as root (or with sudo available).
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libpng-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev       # the monitors where RandR reports none
  x11-xserver-utils     # xrandr: the tests lay out monitors
  libx11-xcb-dev        # Xlib's XCB connection, for the Present extension
  libxcb-present-dev    # PresentNotifyMSC: waiting for the vertical blank
  x11-utils
  libgtk-3-dev          # GTK 3: the settings dialog's window, controls and canvas
  imagemagick           # import: the dialog test reads a pixel of the live preview
  xvfb                  # the X server the backend tests run on
  xdotool               # drives keys and the pointer in those tests
  libxtst-dev           # XTest, for the test helper that holds a key down
  util-linux            # flock(1): the tests check the running-state lock
  xscreensaver          # the real X11 saver daemon, driving the program in a test
  # The Windows build: the posix flavour of MinGW-w64 (std::thread), Debian's MinGW zlib, and
  # dpkg-dev for unpacking libpng's Debian source package (GoogleTest's sources come with libgtest-dev).
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev debian-archive-keyring
  # Its checks: Wine inside the same Xvfb, driven and captured with the tools above.
  wine wine64 fonts-wine
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
