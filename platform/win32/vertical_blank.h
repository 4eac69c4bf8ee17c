#pragma once
// Waiting for the display's vertical blank through the desktop compositor.
#include <cstdint>

#include "platform/timer/refresh_waits.h"

namespace platform::win32 {

// Whether DwmFlush really waits for the next composition. Where composition is off, or where the
// call is a stub that returns at once (as under Wine), it cannot pace anything.
bool DwmFlushWaits();

// The compositor's refresh counter; each flush waits for its next composition.
class CompositorRefreshes : public RefreshCounter {
 public:
  uint64_t RefreshCount() override;
  void WaitForNextRefresh() override;
};

}  // namespace platform::win32
