#pragma once
// Whether the monitors sleep, from the server's DPMS extension: standby, suspend and off count as
// asleep. The server is asked at most once a second; without the extension they never sleep.
#include <X11/Xlib.h>

#include <chrono>

namespace platform::x11 {

class DisplayPower {
 public:
  explicit DisplayPower(Display* display);

  bool Asleep();

 private:
  Display* display_;
  bool capable_ = false;
  bool asleep_ = false;
  std::chrono::steady_clock::time_point nextQuery_{};
};

}  // namespace platform::x11
