#include "platform/win32/vertical_blank.h"

#include "platform/win32/windows_api.h"

#include <algorithm>

namespace platform::win32 {

namespace {

// Three compositions take at least 3/240 s even on the fastest displays; a stub takes microseconds.
constexpr int kProbeFlushes = 3;
constexpr double kShortestProbeSeconds = 0.0125;

// A performance-counter reading in seconds.
double Seconds(LARGE_INTEGER ticks, LARGE_INTEGER frequency) {
  return static_cast<double>(ticks.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

bool DwmFlushWaits() {
  BOOL composing = FALSE;
  if (FAILED(DwmIsCompositionEnabled(&composing)) || !composing) {
    return false;
  }
  LARGE_INTEGER frequency;
  LARGE_INTEGER start;
  LARGE_INTEGER end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  for (int i = 0; i < kProbeFlushes; ++i) {
    if (FAILED(DwmFlush())) {
      return false;
    }
  }
  QueryPerformanceCounter(&end);
  return Seconds(end, frequency) - Seconds(start, frequency) >= kShortestProbeSeconds;
}

namespace {
// The compositor's refresh counter; 0 when it cannot be read.
uint64_t RefreshCount() {
  DWM_TIMING_INFO timing{};
  timing.cbSize = sizeof timing;
  return SUCCEEDED(DwmGetCompositionTimingInfo(nullptr, &timing)) ? timing.cRefresh : 0;
}
}  // namespace

// Each flush waits for the next composition; no more flushes than refreshes, so that a counter
// that stands still cannot hold the run.
void VerticalBlankWaits::WaitFor(int32_t refreshes) {
  if (refreshes <= 0) {
    return;
  }
  const uint64_t count = static_cast<uint64_t>(refreshes);
  const uint64_t before = RefreshCount();
  const uint64_t target =
      lastRefresh_ != 0 ? std::max(lastRefresh_ + count, before + 1) : before + count;
  int32_t flushes = 0;
  do {
    DwmFlush();
    ++flushes;
  } while (flushes < refreshes && RefreshCount() < target);
  lastRefresh_ = RefreshCount();
}

}  // namespace platform::win32
