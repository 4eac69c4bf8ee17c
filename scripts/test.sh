#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test, then
# every fuzzer for a few seconds, then the Windows build and its checks under Wine, then both
# packages and their checks.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
source scripts/build-cache.sh
scripts/install-deps.sh linux-build linux-test
jobs=$(nproc)
cmake -S . -B build-test -DGLIMMERFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"
scripts/fuzz.sh
scripts/test-windows.sh
scripts/test-packages.sh
