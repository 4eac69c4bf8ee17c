/*
 * Turns the seat's pointer and keyboard events into entries on the program's event queue.
 * FollowCapabilities creates and destroys the two devices as the seat gains and loses them, and
 * their listeners lead to PointerAt, Key and Post. These share lastPosition_, so button and key
 * events carry the latest known pointer position. keysDown_ tells new presses from keys already
 * held, and pressCounts_ keeps press counts for TakeKeyPressCount beside the queue.
 */
#include "platform/wayland/seat_input.h"

#include <unistd.h>

#include <utility>

#include "platform/wayland/logic/evdev_keys.h"

namespace platform::wayland {

namespace {
// evdev button codes (linux/input-event-codes.h).
constexpr uint32_t kButtonLeft = 0x110;
constexpr uint32_t kButtonRight = 0x111;
constexpr uint32_t kButtonMiddle = 0x112;

// 0 stands for a button the program does not tell apart, and the button handler then posts
// nothing: 0x111 gives the right button, 0x113 falls to the default.
int32_t ProgramButton(uint32_t button) {
  switch (button) {
    case kButtonLeft:
      return mouse_button::kLeft;
    case kButtonRight:
      return mouse_button::kRight;
    case kButtonMiddle:
      return mouse_button::kMiddle;
    default:
      return 0;
  }
}
}  // namespace

const wl_pointer_listener SeatInput::kPointerListener = {
    // enter: the cursor goes at every enter, as the compositor shows its own otherwise
    [](void* data, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
       wl_fixed_t y) {
      auto* self = static_cast<SeatInput*>(data);
      // A null surface hides the cursor; the request must carry the serial of this enter.
      wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
      self->pointerSurface_ = surface;
      // exchange returns the old value, so just the first enter stops here. Later ones, such as
      // crossing to another output, post a move. The flag outlives DropPointer, so a pointer that
      // is plugged in again posts at its first enter.
      if (!std::exchange(self->pointerEverEntered_, true)) {
        return;
      }
      self->PointerAt(surface, x, y);
    },
    // leave
    [](void* data, wl_pointer*, uint32_t, wl_surface*) {
      static_cast<SeatInput*>(data)->pointerSurface_ = nullptr;
    },
    // motion
    [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
      auto* self = static_cast<SeatInput*>(data);
      // A motion event names no surface, so the one stored at enter gives the place.
      self->PointerAt(self->pointerSurface_, x, y);
    },
    // button
    [](void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
      auto* self = static_cast<SeatInput*>(data);
      if (const int32_t programButton = ProgramButton(button)) {
        self->Post(
            state == WL_POINTER_BUTTON_STATE_PRESSED ? event_id::kMouseDown : event_id::kMouseUp,
            programButton);
      }
    },
    // axis: the wheel ends nothing
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    // frame, axis_source, axis_stop, axis_discrete, axis_value120
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
};

// The keymap comes as a descriptor that belongs to the client, so it is closed even though it is
// not read; otherwise each keymap event would leak one.
const wl_keyboard_listener SeatInput::kKeyboardListener = {
    // keymap: no layout is needed for the keys this program tells apart
    [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    // enter: keys already down are held, not pressed
    [](void* data, wl_keyboard*, uint32_t, wl_surface*, wl_array* keys) {
      auto* self = static_cast<SeatInput*>(data);
      self->keyboardFocus_ = true;
      const auto* held = static_cast<const uint32_t*>(keys->data);
      // The array's size is in bytes: 8 bytes hold two key codes.
      for (std::size_t i = 0; i < keys->size / sizeof(uint32_t); ++i) {
        self->keysDown_.insert(held[i]);
      }
    },
    // leave
    [](void* data, wl_keyboard*, uint32_t, wl_surface*) {
      auto* self = static_cast<SeatInput*>(data);
      self->keyboardFocus_ = false;
      // Releases made while the focus is elsewhere do not arrive here. A key left in the set would
      // make Key swallow its next press.
      self->keysDown_.clear();
    },
    // key
    [](void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
      static_cast<SeatInput*>(data)->Key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    },
    // modifiers, repeat_info
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

// The seat and queue are borrowed and must outlive this object; no device is taken before
// FollowCapabilities is called.
SeatInput::SeatInput(wl_seat* seat, EventQueue& queue, SurfacePlace place)
    : seat_(seat), queue_(queue), place_(std::move(place)) {}

SeatInput::~SeatInput() {
  DropPointer();
  DropKeyboard();
}

// The bits are the seat's whole present state, not a change. A device already held is kept, so
// repeated calls with the same bits do nothing.
void SeatInput::FollowCapabilities(uint32_t capabilities) {
  if (seat_ == nullptr) {
    return;
  }
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (hasPointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!hasPointer) {
    DropPointer();
  }
  if (hasKeyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!hasKeyboard) {
    DropKeyboard();
  }
}

void SeatInput::DropPointer() {
  if (pointer_ != nullptr) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    pointerSurface_ = nullptr;
  }
}

// No leave event reaches a destroyed keyboard, so the focus and the held keys are reset here as
// that event would have done.
void SeatInput::DropKeyboard() {
  if (keyboard_ != nullptr) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    keyboardFocus_ = false;
    keysDown_.clear();
  }
}

// Without a surface, or with one that place_ does not know, nothing is posted and lastPosition_
// stays, so later clicks carry the last known position.
void SeatInput::PointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  const std::optional<LogicalRect> output = surface != nullptr ? place_(surface) : std::nullopt;
  if (!output) {
    return;
  }
  lastPosition_ = PointerPosition(*output, x, y);
  TEvent event;
  event.id = event_id::kMouseMove;
  event.x = lastPosition_.x;
  event.y = lastPosition_.y;
  queue_.Post(event);
}

// The compositor sends no repeats (clients make their own), so every press is a real one.
void SeatInput::Key(uint32_t key, bool pressed) {
  const int32_t keyCode = KeyCodeForEvdev(key);
  // The key-up is posted even when no key-down was, as for a key held since before the focus came.
  if (!pressed) {
    keysDown_.erase(key);
    Post(event_id::kKeyUp, keyCode);
    return;
  }
  // insert reports whether the code was new. A key held at enter is in the set already, so it is
  // neither counted nor posted until it is released and pressed again.
  if (!keysDown_.insert(key).second) {
    return;
  }
  pressCounts_.Count(keyCode);
  Post(event_id::kKeyDown, keyCode);
}

void SeatInput::Post(int32_t id, int32_t data) {
  TEvent event;
  event.id = id;
  event.data = data;
  event.x = lastPosition_.x;
  event.y = lastPosition_.y;
  queue_.Post(event);
}

int32_t SeatInput::TakeKeyPressCount(int32_t keyCode) {
  return pressCounts_.Take(keyCode);
}

}  // namespace platform::wayland
