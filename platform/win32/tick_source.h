#pragma once
// The clock behind the periodic timers: a multimedia timer whose callback, on the system's timer
// thread, only posts a message to a message-only window of the program's thread. The due timers
// fire there, so every tick event is made on the program's thread.
#include <atomic>

#include "platform/events/event_queue.h"
#include "platform/timer/periodic_timer.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {

class TickSource : private MessageTarget {
 public:
  TickSource(TimerSet& timers, EventQueue& queue);
  ~TickSource() override;
  TickSource(const TickSource&) = delete;
  TickSource& operator=(const TickSource&) = delete;

  // Starts the multimedia timer once the program has a periodic timer.
  void StartWhenNeeded();

 private:
  static void CALLBACK OnTimer(UINT timerId, UINT, DWORD_PTR self, DWORD_PTR, DWORD_PTR);
  bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;

  TimerSet& timers_;
  EventQueue& queue_;
  HWND window_ = nullptr;
  UINT timerId_ = 0;
  // Set by the callback when it posts, cleared when the message is taken: at most one tick
  // message waits, however long the program's thread is busy.
  std::atomic<bool> posted_{false};
};

}  // namespace platform::win32
