#pragma once
// The one interface an operating system implements. The program's own logic reaches the system only
// through this class; the headless backend implements it in memory for tests and tools.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/events/event_queue.h"
#include "platform/timer/periodic_timer.h"

namespace platform {

// What a device context of the desktop reports.
struct DesktopMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t planes = 1;
  int32_t refreshHz = 0;  // 0 or 1: the hardware's default rate
};

class Backend : public MessagePump {
 public:
  // Delivered messages become events in this queue; due timers fire into it.
  void Attach(EventQueue& queue, TimerSet& timers) {
    queue_ = &queue;
    timers_ = &timers;
  }

  // Milliseconds since some fixed point, wrapping at 32 bits (the system millisecond counter).
  virtual uint32_t Milliseconds() = 0;
  // The running program's full path as the system reports it.
  virtual std::string ExecutablePath() = 0;
  // Sets the system's screen-saver-running state; stores the previous state in *previous when the
  // system reports it, and leaves *previous alone otherwise.
  virtual void SetScreenSaverRunning(int32_t running, int32_t* previous) = 0;
  // Hands an address to the user's browser without waiting.
  virtual void OpenWebAddress(const std::string& address) = 0;
  // The desktop's display mode; none when no device context can be had.
  virtual std::optional<DesktopMode> QueryDesktop() = 0;

 protected:
  EventQueue* queue_ = nullptr;
  TimerSet* timers_ = nullptr;
};

}  // namespace platform
