# shellcheck shell=bash
# Sourced by the Wayland cost benchmarks with their command line ([--seconds N] [--rounds R]
# BUILD-DIR) after setting their default seconds and rounds: GLIMMERFALL is the build's program, the
# Wayland tests' session is set up with the default settings (not the tests' single small gift),
# and cpu_ns PID gives a process's CPU time so far, all its threads.
set -euo pipefail
while [ $# -gt 1 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) break ;;
  esac
done
GLIMMERFALL="$(realpath "${1:-build}")/glimmerfall"
RENDER=/bin/true
export GLIMMERFALL RENDER
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/wayland/scripts/session.sh"
rm -f "$work/config/glimmerfall/Glimmerfall_saver.cfg"

source "$(dirname "${BASH_SOURCE[0]}")/../cpu_ns.sh"
