#include "platform/idle/idle_policy.h"

#include <algorithm>

namespace platform {

IdlePolicy::Step IdlePolicy::Decide(uint64_t nowMs, uint64_t idleMs,
                                    const std::function<bool()>& blocked) {
  uint64_t quietMs = idleMs;
  if (quietSinceMs_) {
    quietMs = std::min(quietMs, nowMs >= *quietSinceMs_ ? nowMs - *quietSinceMs_ : 0);
  }
  if (quietMs < delayMs_) {
    // Input since the block: the quiet time already counts from that input.
    wasBlocked_ = false;
    return {false, delayMs_ - quietMs};
  }
  if (blocked()) {
    wasBlocked_ = true;
    return {false, kBlockedRetryMs};
  }
  if (wasBlocked_) {
    // A video that ends leaves the viewer a whole delay before the saver comes.
    wasBlocked_ = false;
    quietSinceMs_ = nowMs;
    return {false, delayMs_};
  }
  return {true, 0};
}

}  // namespace platform
