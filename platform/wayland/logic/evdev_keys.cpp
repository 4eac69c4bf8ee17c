#include "platform/wayland/logic/evdev_keys.h"

namespace platform::wayland {

namespace {
// evdev codes (linux/input-event-codes.h) and the virtual keys they stand for.
struct KeyPair {
  uint32_t evdev;
  int32_t keyCode;
};
constexpr KeyPair kKeys[] = {
    {1, 0x1B},    // Escape
    {14, 0x08},   // Backspace
    {15, 0x09},   // Tab
    {28, 0x0D},   // Enter
    {57, 0x20},   // Space
    {42, 0xA0},   // left Shift
    {54, 0xA1},   // right Shift
    {29, 0xA2},   // left Control
    {97, 0xA3},   // right Control
    {56, 0xA4},   // left Alt
    {100, 0xA5},  // right Alt
    {87, 0x7A},   // F11
    {88, 0x7B},   // F12
    {103, 0x26},  // Up
    {108, 0x28},  // Down
    {105, 0x25},  // Left
    {106, 0x27},  // Right
};
// F1 to F10 are evdev 59 to 68, virtual keys 0x70 to 0x79.
constexpr uint32_t kEvdevF1 = 59;
constexpr uint32_t kEvdevF10 = 68;
constexpr int32_t kKeyF1 = 0x70;
}  // namespace

int32_t KeyCodeForEvdev(uint32_t evdevKey) {
  if (evdevKey >= kEvdevF1 && evdevKey <= kEvdevF10) {
    return kKeyF1 + static_cast<int32_t>(evdevKey - kEvdevF1);
  }
  for (const KeyPair& pair : kKeys) {
    if (pair.evdev == evdevKey) {
      return pair.keyCode;
    }
  }
  return 0;
}

}  // namespace platform::wayland
