/*
 * Paces frames by counting display refreshes from where the last wait ended.
 */
#include "platform/timer/refresh_waits.h"

#include <algorithm>

namespace platform {

void RefreshWaits::WaitFor(RefreshCounter& display, int32_t refreshes) {
  if (refreshes <= 0) {
    return;
  }
  const auto count = static_cast<uint64_t>(refreshes);
  const uint64_t before = display.RefreshCount();
  // With lastRefresh_ at 100 and refreshes 2 the target is 102; if the counter already reads 105,
  // it is 106.
  const uint64_t target =
      lastRefresh_ != 0 ? std::max(lastRefresh_ + count, before + 1) : before + count;
  int32_t waits = 0;
  do {
    display.WaitForNextRefresh();
    ++waits;
  } while (waits < refreshes && display.RefreshCount() < target);
  lastRefresh_ = display.RefreshCount();
}

}  // namespace platform
