#pragma once
// Waiting for the display's vertical blank through the desktop compositor.
#include <cstdint>

namespace platform::win32 {

// Whether DwmFlush really waits for the next composition. Where composition is off, or where the
// call is a stub that returns at once (as under Wine), it cannot pace anything.
bool DwmFlushWaits();

// Waits for compositions, counted on the compositor's refresh counter.
class VerticalBlankWaits {
 public:
  // Until the refresh `refreshes` after the one the previous wait returned at (for the first,
  // `refreshes` from now), or the next one when that has begun already. Where the counter cannot
  // be read, `refreshes` compositions from now.
  void WaitFor(int32_t refreshes);

 private:
  uint64_t lastRefresh_ = 0;
};

}  // namespace platform::win32
