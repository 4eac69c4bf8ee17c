#pragma once
// The session's idle time as a compositor's idle notification implies it. The notification says
// only "idle" once its timeout has passed without input and "active" at the next input: so the idle
// time is the timeout plus the time since "idle" was told, and 0 (not yet known to be any longer)
// while active. With the idle delay as the timeout, the idle policy starts the run when told.
#include <cstdint>
#include <optional>

namespace platform {

class NotifiedIdleTime {
 public:
  explicit NotifiedIdleTime(uint64_t timeoutMs) : timeoutMs_(timeoutMs) {}

  void Changed(bool idle, uint64_t nowMs);
  uint64_t IdleMs(uint64_t nowMs) const;

 private:
  uint64_t timeoutMs_;
  std::optional<uint64_t> idleSinceMs_;
};

}  // namespace platform
