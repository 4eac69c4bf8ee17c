/*
 * Finds the key code of a keysym in two steps: runs of consecutive keysyms are mapped by their
 * offset from the run's start, and the rest by binary search in a table of pairs. A keysym in
 * neither gives 0.
 */
#include "platform/x11/key_map.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

namespace platform::x11 {

namespace {

// Several keysyms may share a code, as Return and the keypad's Enter share 13, but each keysym
// stands in the table once.
struct KeyPair {
  unsigned long keysym;
  int32_t code;
};

// Sorted by keysym for the binary search below.
constexpr KeyPair kNamedKeys[] = {
    {XK_space, 32},
    {XK_apostrophe, 222},
    {XK_comma, 188},
    {XK_minus, 189},
    {XK_period, 190},
    {XK_slash, 191},
    {XK_semicolon, 186},
    {XK_less, 226},
    {XK_equal, 187},
    {XK_bracketleft, 219},
    {XK_backslash, 220},
    {XK_bracketright, 221},
    {XK_grave, 192},
    {XK_ISO_Level3_Shift, 165},
    {XK_ISO_Left_Tab, 9},
    {XK_BackSpace, 8},
    {XK_Tab, 9},
    {XK_Clear, 12},
    {XK_Return, 13},
    {XK_Pause, 19},
    {XK_Scroll_Lock, 145},
    {XK_Escape, 27},
    {XK_Home, 36},
    {XK_Left, 37},
    {XK_Up, 38},
    {XK_Right, 39},
    {XK_Down, 40},
    {XK_Prior, 33},
    {XK_Next, 34},
    {XK_End, 35},
    {XK_Select, 41},
    {XK_Print, 44},
    {XK_Execute, 43},
    {XK_Insert, 45},
    {XK_Menu, 93},
    {XK_Help, 47},
    {XK_Break, 3},
    {XK_Num_Lock, 144},
    {XK_KP_Enter, 13},
    {XK_KP_Home, 36},
    {XK_KP_Left, 37},
    {XK_KP_Up, 38},
    {XK_KP_Right, 39},
    {XK_KP_Down, 40},
    {XK_KP_Prior, 33},
    {XK_KP_Next, 34},
    {XK_KP_End, 35},
    {XK_KP_Begin, 12},
    {XK_KP_Insert, 45},
    {XK_KP_Delete, 46},
    {XK_KP_Multiply, 106},
    {XK_KP_Add, 107},
    {XK_KP_Separator, 108},
    {XK_KP_Subtract, 109},
    {XK_KP_Decimal, 110},
    {XK_KP_Divide, 111},
    {XK_Shift_L, 160},
    {XK_Shift_R, 161},
    {XK_Control_L, 162},
    {XK_Control_R, 163},
    {XK_Caps_Lock, 20},
    {XK_Meta_L, 164},
    {XK_Meta_R, 165},
    {XK_Alt_L, 164},
    {XK_Alt_R, 165},
    {XK_Super_L, 91},
    {XK_Super_R, 92},
    {XK_Delete, 46},
};

// Keysyms that come in runs matching a run of key codes.
struct KeyRange {
  // Both ends belong to the run.
  unsigned long first;
  unsigned long last;
  int32_t firstCode;
};

constexpr KeyRange kKeyRanges[] = {
    {XK_0, XK_9, 48},        // digits
    {XK_A, XK_Z, 65},        // letters, as shifted
    {XK_a, XK_z, 65},        // letters
    {XK_KP_0, XK_KP_9, 96},  // keypad digits with Num Lock
    {XK_F1, XK_F24, 112},    // function keys: F5 is 116
};

}  // namespace

int32_t KeyCodeForKeysym(unsigned long keysym) {
  for (const KeyRange& range : kKeyRanges) {
    if (keysym >= range.first && keysym <= range.last) {
      // XK_c lies 2 past XK_a, so it gives 65 + 2 = 67, the same as XK_C.
      return range.firstCode + static_cast<int32_t>(keysym - range.first);
    }
  }
  // The search stops at the first entry not below the wanted keysym, which for an unlisted one is
  // merely its next larger neighbour, or the end of the table. Hence the test for equality, made
  // only after the test for the end. A new entry must go in at its sorted place, or this search
  // can miss it and others.
  const auto found = std::lower_bound(
      std::begin(kNamedKeys), std::end(kNamedKeys), keysym,
      [](const KeyPair& pair, unsigned long wanted) { return pair.keysym < wanted; });
  return found != std::end(kNamedKeys) && found->keysym == keysym ? found->code : 0;
}

}  // namespace platform::x11
