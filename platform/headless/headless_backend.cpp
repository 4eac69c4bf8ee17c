#include "platform/headless/headless_backend.h"

#include <algorithm>

namespace platform {

HeadlessBackend::HeadlessBackend(Config config)
    : config_(std::move(config)),
      nowMs_(config_.startMs),
      screenSaverRunning_(config_.screenSaverRunning) {}

void HeadlessBackend::ScriptEvent(uint32_t atMs, const TEvent& event) {
  script_.emplace(atMs, event);
}

void HeadlessBackend::SetScreenSaverRunning(int32_t running, int32_t* previous) {
  stateRequests_.push_back(running);
  if (config_.reportsPreviousState && previous != nullptr) {
    *previous = screenSaverRunning_;
  }
  screenSaverRunning_ = running;
}

void HeadlessBackend::OpenWebAddress(const std::string& address) {
  openedAddresses_.push_back(address);
}

void HeadlessBackend::DeliverPendingMessages() {
  while (!script_.empty() && DeadlineReached(nowMs_, script_.begin()->first)) {
    queue_->Post(script_.begin()->second);
    script_.erase(script_.begin());
  }
  timers_->FireDue(nowMs_, *queue_);
}

// Sleeps on the virtual clock until the next scripted event or timer deadline, then delivers.
void HeadlessBackend::WaitAndDeliverMessages() {
  const bool scripted = !script_.empty();
  if (!scripted && timers_->Empty()) {
    throw HeadlessIdle();
  }
  uint32_t wakeMs = scripted ? script_.begin()->first : timers_->NextDeadline(nowMs_);
  if (scripted && !timers_->Empty()) {
    const uint32_t timerMs = timers_->NextDeadline(nowMs_);
    wakeMs = static_cast<int32_t>(timerMs - wakeMs) < 0 ? timerMs : wakeMs;
  }
  if (!DeadlineReached(nowMs_, wakeMs)) {
    nowMs_ = wakeMs;
  }
  DeliverPendingMessages();
}

}  // namespace platform
