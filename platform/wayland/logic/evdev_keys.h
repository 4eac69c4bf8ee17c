#pragma once
// Wayland keyboards report Linux input key codes (evdev); the program's key codes are Windows
// virtual-key codes. Only keys whose meaning does not depend on the keyboard layout are mapped:
// the run ends on any key, and F5 is the one it tells apart.
#include <cstdint>

namespace platform::wayland {

// The key code of an evdev key; 0 for a key not mapped.
int32_t KeyCodeForEvdev(uint32_t evdevKey);

}  // namespace platform::wayland
