#pragma once
// When the idle watcher starts the full-screen run. The session reports how long it has had no
// input; the run starts once that, and the time since the last run ended or since the last block
// (an idle inhibitor, the lock screen) was lifted, reach the idle delay. Blocks are asked for only
// when the delay is due, so a watcher of an active session wakes once per delay, not every second.
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class IdlePolicy {
 public:
  // How often a due start that is blocked is tried again.
  static constexpr uint64_t kBlockedRetryMs = 1000;

  explicit IdlePolicy(uint64_t delayMs) : delayMs_(delayMs) {}

  struct Step {
    bool start;
    // When not starting: how long to wait before deciding again.
    uint64_t waitMs;
  };

  // idleMs: the session's time without input at nowMs. blocked is called only when the delay is
  // due, and says whether something keeps the run off right now.
  Step Decide(uint64_t nowMs, uint64_t idleMs, const std::function<bool()>& blocked);

  // The run started by the last Decide has ended (or could not be started): the next one waits
  // a whole delay again, even when the session still reports no input (a run that was refused).
  void RunEnded(uint64_t nowMs) { quietSinceMs_ = nowMs; }

 private:
  uint64_t delayMs_;
  std::optional<uint64_t> quietSinceMs_;
  bool wasBlocked_ = false;
};

}  // namespace platform
