#pragma once
// X keysyms to the program's key codes: Windows virtual-key codes, with the left and right shift,
// control and alt keys told apart (160 to 165).
#include <cstdint>

namespace platform::x11 {

// The key code of the unshifted keysym of a key; 0 for a key without one.
int32_t KeyCodeForKeysym(unsigned long keysym);

}  // namespace platform::x11
