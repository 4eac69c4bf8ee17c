#pragma once
// The full-screen run's backstop for compositors that give our surfaces no keyboard: a key typed
// to end the run then reaches another program and never us, yet the compositor still tells that
// the user is active again. Fed by any source of the idle signal (Changed(true) once the user has
// been idle for a short timeout, Changed(false) at the next input), it ends the run at the first
// input after an idle spell while the seat's keyboard is elsewhere. While the keyboard is ours,
// keys end the run by themselves and the pointer's own rule must hold, so it leaves the run alone.
#include <cstdint>
#include <functional>
#include <utility>

namespace platform::wayland {

class IdleBackstop {
 public:
  // How long the user must be still before the next input counts: far less than anyone sits
  // before a saver that has come on, yet more than the gaps between keys while typing, so the
  // compositor does not tell every keystroke twice.
  static constexpr uint32_t kTimeoutMs = 1000;

  // keyboardElsewhere: the seat has a keyboard and its focus is on none of our surfaces.
  IdleBackstop(std::function<bool()> keyboardElsewhere, std::function<void()> end)
      : keyboardElsewhere_(std::move(keyboardElsewhere)), end_(std::move(end)) {}

  // The idle signal's Changed.
  void Changed(bool idle);

 private:
  std::function<bool()> keyboardElsewhere_;
  std::function<void()> end_;
  bool idle_ = false;
};

}  // namespace platform::wayland
