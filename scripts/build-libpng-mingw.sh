#!/usr/bin/env bash
# build-libpng-mingw.sh PREFIX TOOLCHAIN_FILE
# Debian has no MinGW libpng: fetch Debian's libpng source package (with Debian's patches applied)
# through an apt configuration of our own, and cross-build it as a static library against Debian's
# MinGW zlib. Does nothing when PREFIX already holds the result.
set -euo pipefail
prefix=$1
toolchain=$2
mingw_root=/usr/x86_64-w64-mingw32

if [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/include/png.h" ]; then
  exit 0
fi

work="$prefix-work"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/parts" \
  "$work/download"

# Source entries of our own, beside (never instead of) the machine's configuration.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$work/apt/sources.list" <<LIST
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename main
deb-src [signed-by=$keyring] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security $codename-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "APT::Get::Only-Source=true")
apt-get "${apt_options[@]}" -q update >/dev/null

# The newest revision first; a suite may list a revision whose files are gone, so fall back to the
# others in turn.
cd "$work/download"
mapfile -t versions < <(apt-cache "${apt_options[@]}" showsrc libpng1.6 |
  sed -n 's/^Version: //p' | sort -u -r -V)
fetched=""
for version in "${versions[@]}"; do
  if apt-get "${apt_options[@]}" -q source --download-only "libpng1.6=$version" >/dev/null 2>&1; then
    fetched=$version
    break
  fi
  rm -f ./*
done
if [ -z "$fetched" ]; then
  echo "build-libpng-mingw.sh: could not fetch Debian's libpng1.6 source (tried: ${versions[*]})" >&2
  exit 1
fi
echo "-- libpng: Debian source $fetched"
dsc=$(ls ./*.dsc)
dpkg-source --no-check -x "$dsc" "$work/source" >/dev/null

cmake -S "$work/source" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$mingw_root/include" -DZLIB_LIBRARY="$mingw_root/lib/libz.a" >/dev/null
cmake --build "$work/build" -j2 >/dev/null
cmake --install "$work/build" >/dev/null
rm -rf "$work"
