/*
 * Turns idle and active notices into an idle time; a repeated idle notice keeps the first start.
 */
#include "platform/idle/notified_idle_time.h"

namespace platform {

void NotifiedIdleTime::Changed(bool idle, uint64_t nowMs) {
  if (!idle) {
    idleSinceMs_.reset();
  } else if (!idleSinceMs_) {
    idleSinceMs_ = nowMs;
  }
}

uint64_t NotifiedIdleTime::IdleMs(uint64_t nowMs) const {
  if (!idleSinceMs_) {
    return 0;
  }
  // Told at 5000 and asked at 7000, a timeout of 60000 gives 62000.
  return timeoutMs_ + (nowMs >= *idleSinceMs_ ? nowMs - *idleSinceMs_ : 0);
}

}  // namespace platform
