#!/usr/bin/env bash
# fuzz.sh [SECONDS]: builds every fuzzer in fuzz/ (each target whose name ends in _fuzzer) with
# clang and libFuzzer, then runs each for SECONDS (default 10) from an empty corpus; fails when a
# fuzzer finds a fault or does not build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
source scripts/build-cache.sh
scripts/install-deps.sh fuzz
seconds=${1:-10}
build="build-fuzz"
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
# The targets as the build system lists them (Makefiles: "... name", Ninja: "name: phony").
mapfile -t fuzzers < <(cmake --build "$build" --target help |
  sed -nE 's/^(\.\.\. )?([A-Za-z0-9_]+_fuzzer)(: .*)?$/\2/p' | sort -u)
[ "${#fuzzers[@]}" -gt 0 ] || {
  echo "fuzz.sh: no _fuzzer target in fuzz/CMakeLists.txt" >&2
  exit 1
}
# The settings fuzzer writes and reads a file each run: in RAM, several times as many runs.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
for fuzzer in "${fuzzers[@]}"; do
  mkdir -p "$work/$fuzzer/corpus" "$work/$fuzzer/tmp"
  echo "fuzz.sh: $fuzzer for ${seconds}s"
  # Each fuzzer's files live under a temporary folder of its own; a finding stays in the build
  # folder.
  TMPDIR="$work/$fuzzer/tmp" "$build/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/$fuzzer-" "$work/$fuzzer/corpus" 2>"$work/$fuzzer.log" || {
    tail -40 "$work/$fuzzer.log" >&2
    echo "fuzz.sh: $fuzzer failed; the input is in $build/$fuzzer-*" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$work/$fuzzer.log" || true
done
echo "fuzz.sh: ${#fuzzers[@]} fuzzers ran ${seconds}s each without a finding"
