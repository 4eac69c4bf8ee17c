/*
 * Turns X key, button and motion events into TEvents for the program. A bitset of held keycodes,
 * filled from the server's key state at construction and updated on every press and release, tells
 * a first press from a repeat. First presses also go into a counter that TakeKeyPressCount drains
 * by key code. Events without a counterpart in the program give nullopt.
 */
#include "platform/x11/input_translator.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include "platform/x11/key_map.h"

namespace platform::x11 {

namespace {

// The program's modifier bits: 1 shift, 2 control, 4 alt, 8 the Windows (super) key.
int32_t Modifiers(unsigned int state) {
  return ((state & ShiftMask) ? 1 : 0) | ((state & ControlMask) ? 2 : 0) |
         ((state & Mod1Mask) ? 4 : 0) | ((state & Mod4Mask) ? 8 : 0);
}

// X numbers the buttons left, middle, right; the program left, right, middle.
std::optional<int32_t> ProgramButton(unsigned int xButton) {
  switch (xButton) {
    case Button1:
      return mouse_button::kLeft;
    case Button2:
      return mouse_button::kMiddle;
    case Button3:
      return mouse_button::kRight;
    default:
      return std::nullopt;
  }
}

// Buttons 4 and 5 turn the wheel up and down (6 and 7 sideways, not counted as notches).
std::optional<int32_t> WheelNotches(unsigned int xButton) {
  switch (xButton) {
    case Button4:
      return 1;
    case Button5:
      return -1;
    case 6:
    case 7:
      return 0;
    default:
      return std::nullopt;
  }
}

TEvent PointerEvent(int32_t id, int x, int y, unsigned int state) {
  TEvent event;
  event.id = id;
  event.x = x;
  event.y = y;
  event.mods = Modifiers(state);
  return event;
}

}  // namespace

InputTranslator::InputTranslator(Display* display) {
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display, True, &supported);
  char keys[32];
  XQueryKeymap(display, keys);
  // The server packs 256 keys into 32 bytes, lowest bit first: keycode 38 is bit 6 of byte 4.
  // Without this, a key held since before the start would report its next repeat as a key down.
  for (int keycode = 0; keycode < 256; ++keycode) {
    keysDown_[keycode] = (keys[keycode / 8] >> (keycode % 8)) & 1;
  }
}

TEvent InputTranslator::KeyEvent(XKeyEvent& key) {
  TEvent event;
  // Index 0 asks for the keysym without modifiers, so a and Shift+a both give 65 and shift shows
  // only in mods.
  event.data = KeyCodeForKeysym(XLookupKeysym(&key, 0));
  event.mods = Modifiers(key.state);
  event.x = key.x;
  event.y = key.y;
  return event;
}

std::optional<TEvent> InputTranslator::Translate(XEvent xEvent) {
  switch (xEvent.type) {
    case KeyPress: {
      TEvent event = KeyEvent(xEvent.xkey);
      const unsigned keycode = xEvent.xkey.keycode & 0xFF;
      // Chosen before the bit is set below; the other way round, every first press would come out
      // as a repeat.
      event.id = keysDown_[keycode] ? event_id::kKeyRepeat : event_id::kKeyDown;
      if (!keysDown_[keycode]) {
        keysDown_[keycode] = true;
        pressCounts_.Count(event.data);
      }
      return event;
    }
    case KeyRelease: {
      TEvent event = KeyEvent(xEvent.xkey);
      keysDown_[xEvent.xkey.keycode & 0xFF] = false;
      event.id = event_id::kKeyUp;
      return event;
    }
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& button = xEvent.xbutton;
      // Tested before the ordinary buttons. Buttons 6 and 7 hold a 0, which still counts as a
      // value here, so they give a wheel event with data 0. A notch arrives as a press and a
      // release, and only the press is reported.
      if (const std::optional<int32_t> notches = WheelNotches(button.button)) {
        if (xEvent.type == ButtonRelease) {
          return std::nullopt;
        }
        TEvent event = PointerEvent(event_id::kMouseWheel, button.x, button.y, button.state);
        event.data = *notches;
        return event;
      }
      const std::optional<int32_t> programButton = ProgramButton(button.button);
      if (!programButton) {
        return std::nullopt;
      }
      TEvent event =
          PointerEvent(xEvent.type == ButtonPress ? event_id::kMouseDown : event_id::kMouseUp,
                       button.x, button.y, button.state);
      event.data = *programButton;
      return event;
    }
    case MotionNotify:
      return PointerEvent(event_id::kMouseMove, xEvent.xmotion.x, xEvent.xmotion.y,
                          xEvent.xmotion.state);
    default:
      return std::nullopt;
  }
}

int32_t InputTranslator::TakeKeyPressCount(int32_t keyCode) {
  return pressCounts_.Take(keyCode);
}

}  // namespace platform::x11
