#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cstddef>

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

void HeadlessBackend::PresentFrame(const uint32_t* pixels, int width, int height,
                                   const std::vector<graphics::PixelRect>& damaged) {
  if (width != screenWidth_ || height != screenHeight_) {
    screenWidth_ = width;
    screenHeight_ = height;
    screen_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    return;
  }
  const graphics::PixelRect whole{0, 0, width, height};
  for (const graphics::PixelRect& rect : damaged) {
    const graphics::PixelRect clipped = graphics::Intersection(rect, whole);
    for (int y = clipped.y; y < graphics::Bottom(clipped); ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * width + clipped.x;
      std::copy(pixels + row, pixels + row + clipped.w, screen_.begin() + row);
    }
  }
}

// The virtual clock jumps to the deadline; a deadline already passed leaves it where it is.
void HeadlessBackend::SleepUntil(uint32_t deadlineMs) {
  if (!DeadlineReached(nowMs_, deadlineMs)) {
    nowMs_ = deadlineMs;
  }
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
