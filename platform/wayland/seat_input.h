#pragma once
// The seat's keyboard and pointer as the full-screen run needs them: key downs (a key already
// held when our surface got the keyboard is no press), button downs and pointer moves, posted
// without a source, with positions in the logical space over all outputs. The pointer is hidden
// whenever it enters one of our surfaces. The first position after the pointer first enters is
// not posted: a surface appearing under a resting pointer is no move.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "platform/events/event_queue.h"
#include "platform/events/key_press_counts.h"
#include "platform/wayland/logic/output_layout.h"

namespace platform::wayland {

class SeatInput {
 public:
  // Where one of our surfaces lies in the logical space; none for a surface not ours.
  using SurfacePlace = std::function<std::optional<LogicalRect>(wl_surface*)>;

  SeatInput(wl_seat* seat, EventQueue& queue, SurfacePlace place);
  ~SeatInput();
  // Takes the keyboard and pointer the seat has now and lets go of those it lost: with no input
  // device at first, a keyboard may only come during the run.
  void FollowCapabilities(uint32_t capabilities);
  SeatInput(const SeatInput&) = delete;
  SeatInput& operator=(const SeatInput&) = delete;

  int32_t TakeKeyPressCount(int32_t keyCode);
  // The seat has a keyboard and its focus is on none of our surfaces: keys typed now reach
  // another program.
  bool KeyboardElsewhere() const { return keyboard_ != nullptr && !keyboardFocus_; }

 private:
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  void PointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  void Key(uint32_t key, bool pressed);
  void Post(int32_t id, int32_t data);

  void DropPointer();
  void DropKeyboard();

  wl_seat* seat_;
  EventQueue& queue_;
  SurfacePlace place_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_surface* pointerSurface_ = nullptr;
  LayoutPoint lastPosition_;
  bool pointerEverEntered_ = false;
  bool keyboardFocus_ = false;
  std::set<uint32_t> keysDown_;
  KeyPressCounts pressCounts_;
};

}  // namespace platform::wayland
