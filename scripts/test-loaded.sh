#!/usr/bin/env bash
# test-loaded.sh [RUNS]: builds the sanitizer build as scripts/test.sh does, then runs the whole
# ctest suite RUNS times in a row (3 unless told) at -j$(nproc) with $(nproc) busy loops beside it,
# as a busy machine would; stops the loops when done. Fails when any run does; each run's summary
# and the failed tests are printed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/environment.sh
source scripts/build-cache.sh
scripts/install-deps.sh linux-build linux-test
runs=${1:-3}
jobs=$(nproc)
cmake -S . -B build-test -DGLIMMERFALL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-test -j"$jobs" >/dev/null

loops=()
stop_loops() {
  local pid
  for pid in "${loops[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${loops[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_loops EXIT
for _ in $(seq "$jobs"); do
  bash -c 'while :; do :; done' &
  loops+=($!)
done

failed=0
for run in $(seq "$runs"); do
  started=$SECONDS
  log=build-test/loaded-run-$run.log
  if ctest --test-dir build-test --output-on-failure -j"$jobs" >"$log" 2>&1; then
    echo "run $run of $runs: passed in $((SECONDS - started)) s ($(grep -E 'tests passed' "$log"))"
  else
    failed=$((failed + 1))
    echo "run $run of $runs: FAILED in $((SECONDS - started)) s ($(grep -E 'tests passed' "$log"))"
    sed -n '/The following tests FAILED/,$p' "$log"
  fi
done
echo "test-loaded.sh: $((runs - failed)) of $runs runs passed with $jobs busy loops beside them"
[ "$failed" -eq 0 ]
