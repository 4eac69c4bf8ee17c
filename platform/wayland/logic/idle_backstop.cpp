#include "platform/wayland/logic/idle_backstop.h"

namespace platform::wayland {

// The focus counts as it is at the input: a keyboard taken away during the idle spell (another
// surface mapped over ours) leaves the next key to the backstop.
void IdleBackstop::Changed(bool idle) {
  const bool wasIdle = idle_;
  idle_ = idle;
  if (!idle && wasIdle && keyboardElsewhere_()) {
    end_();
  }
}

}  // namespace platform::wayland
