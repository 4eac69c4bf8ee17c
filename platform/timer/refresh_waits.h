#pragma once
// Frames that stay on screen for a whole number of refreshes, on a display whose refresh counter
// can be read and whose next refresh can be waited for (the compositor's on Windows, the virtual
// blanks of the headless backend).
#include <cstdint>

namespace platform {

class RefreshCounter {
 public:
  virtual ~RefreshCounter() = default;
  // The number of the refresh under way; 0 when it cannot be read.
  virtual uint64_t RefreshCount() = 0;
  virtual void WaitForNextRefresh() = 0;
};

class RefreshWaits {
 public:
  // Waits until the refresh `refreshes` after the one the previous wait returned at (for the
  // first, `refreshes` from now), or the next one when that has begun already: a late frame goes
  // out at the next refresh and the count goes on from there. Never more than `refreshes` waits,
  // so that a counter that stands still or cannot be read cannot hold the caller.
  void WaitFor(RefreshCounter& display, int32_t refreshes);
  // The display changed its rate: the count starts afresh.
  void Forget() { lastRefresh_ = 0; }

 private:
  uint64_t lastRefresh_ = 0;
};

}  // namespace platform
