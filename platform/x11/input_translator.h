#pragma once
// Turns X key and pointer events into the program's events. Auto-repeat must be detectable (the
// server then sends a held key's repeats as presses without releases), so a press of a key that is
// already down is a repeat, never a key down; keys held when the translator starts count as down.
#include <X11/Xlib.h>

#include <bitset>
#include <optional>

#include "platform/events/event.h"
#include "platform/events/key_press_counts.h"

namespace platform::x11 {

class InputTranslator {
 public:
  explicit InputTranslator(Display* display);

  // The event for a key or pointer event, with x and y in the pixels of the event's window; none
  // for anything else (and for button releases of the wheel).
  std::optional<TEvent> Translate(XEvent event);
  // Real presses of the key since the last call.
  int32_t TakeKeyPressCount(int32_t keyCode);

 private:
  TEvent KeyEvent(XKeyEvent& key);

  std::bitset<256> keysDown_;
  KeyPressCounts pressCounts_;
};

}  // namespace platform::x11
