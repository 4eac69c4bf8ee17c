/*
 * Tells whether flushing the desktop compositor can pace frames, and offers its refresh count and
 * wait. DwmFlushWaits blocks its caller while it times several flushes, since a successful result
 * alone does not prove that a flush waited.
 */
#include "platform/win32/vertical_blank.h"

#include "platform/win32/windows_api.h"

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
  // Three flushes in 0.05 s pass, three in 0.0001 s do not.
  return Seconds(end, frequency) - Seconds(start, frequency) >= kShortestProbeSeconds;
}

uint64_t CompositorRefreshes::RefreshCount() {
  DWM_TIMING_INFO timing{};
  // The call checks this size and fails when it is not set.
  timing.cbSize = sizeof timing;
  // 0 stands for a failed query.
  return SUCCEEDED(DwmGetCompositionTimingInfo(nullptr, &timing)) ? timing.cRefresh : 0;
}

void CompositorRefreshes::WaitForNextRefresh() {
  DwmFlush();
}

}  // namespace platform::win32
