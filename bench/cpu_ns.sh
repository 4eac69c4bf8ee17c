# shellcheck shell=bash
# Sourced by the cost benchmarks. cpu_ns PID: the nanoseconds of CPU that all threads of a process
# have used so far (the scheduler's own count, finer than the clock ticks of /proc/PID/stat).
cpu_ns() {
  # %.0f, not %d: mawk's %d stops at 2^31 (2.1 s of CPU), after which a busy process reads 0 %.
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f\n", sum }'
}
