#!/usr/bin/env bash
# Builds the release packages and leaves exactly two files in dist/: the Debian package
# glimmerfall_<version>_amd64.deb (CPack) and the Windows installer Glimmerfall-<version>-setup.exe
# (NSIS). Both carry the packaged build, which keeps its settings in the user's own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
scripts/install-deps.sh linux-build windows-build package
root=$(pwd)
jobs=$(nproc)
source scripts/build-cache.sh
packaged=(-DCMAKE_BUILD_TYPE=Release -DGLIMMERFALL_PACKAGED=ON -DGLIMMERFALL_TESTS=OFF
  -DGLIMMERFALL_BENCH=OFF)
# The program is built knowing where the .deb puts it (paths the build bakes in follow the prefix).
linux_prefix=(-DCMAKE_INSTALL_PREFIX=/usr)

# quietly: a step's log is shown only when it fails
step() {  # step LOG COMMAND...
  local log=$1
  shift
  if ! "$@" >>"$log" 2>&1; then
    tail -50 "$log"
    echo "package.sh: failed: $*" >&2
    exit 1
  fi
}

rm -rf dist
mkdir -p dist build-package build-win-package

echo "== the Debian package"
log=$root/build-package/package.log
: >"$log"
step "$log" cmake -S . -B build-package "${packaged[@]}" "${linux_prefix[@]}"
step "$log" cmake --build build-package -j"$jobs" --target glimmerfall glimmerfall-package-documents
rm -rf build-package/packages
step "$log" cpack --config build-package/CPackConfig.cmake -B "$root/build-package/packages"
cp build-package/packages/glimmerfall_*_amd64.deb dist/

echo "== the Windows installer"
log=$root/build-win-package/package.log
: >"$log"
# The cross-built libpng of scripts/test-windows.sh's build serves this one too.
step "$log" cmake -S . -B build-win-package -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DGLIMMERFALL_MINGW_LIBPNG_PREFIX="$root/build-win/libpng-mingw" "${packaged[@]}"
step "$log" cmake --build build-win-package -j"$jobs" --target glimmerfall glimmerfall-installer-art
step "$log" makensis -V2 -NOCD -DVALUES="$root/build-win-package/installer_values.nsh" \
  -DOUTDIR="$root/dist" packaging/windows/glimmerfall.nsi

ls -l dist
