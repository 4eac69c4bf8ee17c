#pragma once
// A source of the seat's idle signal: Changed(true) once the user has been idle for the timeout it
// was opened with, Changed(false) at the next input after that. The compositor's idle protocols
// are one; the full-screen run's backstop and the idle watcher take any. Destroying it stops the
// telling.
#include <functional>

namespace platform::wayland {

class IdleSignal {
 public:
  using Changed = std::function<void(bool idle)>;
  virtual ~IdleSignal() = default;
};

}  // namespace platform::wayland
