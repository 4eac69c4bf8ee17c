#include "platform/win32/tick_source.h"

namespace platform::win32 {

namespace {

// Both of the program's periodic timers run at 100 ticks a second.
constexpr UINT kPeriodMs = 10;
constexpr UINT kTickMessage = WM_APP + 1;

}  // namespace

TickSource::TickSource(TimerSet& timers, EventQueue& queue) : timers_(timers), queue_(queue) {}

TickSource::~TickSource() {
  if (timerId_ != 0) {
    timeKillEvent(timerId_);
  }
  ReleaseWindow(window_);
}

void TickSource::StartWhenNeeded() {
  if (timerId_ != 0 || timers_.Empty()) {
    return;
  }
  if (window_ == nullptr) {
    // A message-only window: it is never shown, so any of our classes serves.
    window_ = CreateTargetWindow(WindowClass::kCanvas, 0, "", 0, 0, 0, 0, 0, HWND_MESSAGE, this);
  }
  timerId_ = timeSetEvent(kPeriodMs, 1, &TickSource::OnTimer, reinterpret_cast<DWORD_PTR>(this),
                          TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
}

void CALLBACK TickSource::OnTimer(UINT, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR) {
  auto* source = reinterpret_cast<TickSource*>(self);
  if (!source->posted_.exchange(true)) {
    PostMessageA(source->window_, kTickMessage, 0, 0);
  }
}

bool TickSource::HandleMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
  if (message != kTickMessage) {
    return false;
  }
  posted_.store(false);
  timers_.FireDue(timeGetTime(), queue_);
  result = 0;
  return true;
}

}  // namespace platform::win32
