/*
 * Runs a table of X keysyms through KeyCodeForKeysym and compares each result with its Windows
 * virtual-key code, or with 0 where none exists.
 */
#include "platform/x11/key_map.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace platform::x11 {
namespace {

TEST(KeyMapTest, KeysymsBecomeWindowsKeyCodes) {
  // Both letter cases expect the capital's code, so XK_a gives 65. AltGr (XK_ISO_Level3_Shift)
  // shares 165 with the right Alt, and keypad Enter shares 13 with Return.
  const struct {
    unsigned long keysym;
    int32_t code;
  } cases[] = {
      {XK_F5, 116},      {XK_F1, 112},        {XK_F24, 135},
      {XK_a, 65},        {XK_z, 90},          {XK_Q, 81},
      {XK_0, 48},        {XK_9, 57},          {XK_Shift_L, 160},
      {XK_Shift_R, 161}, {XK_Control_L, 162}, {XK_Control_R, 163},
      {XK_Alt_L, 164},   {XK_Alt_R, 165},     {XK_ISO_Level3_Shift, 165},
      {XK_Escape, 27},   {XK_Return, 13},     {XK_space, 32},
      {XK_Tab, 9},       {XK_BackSpace, 8},   {XK_Left, 37},
      {XK_Down, 40},     {XK_Delete, 46},     {XK_KP_0, 96},
      {XK_KP_Enter, 13}, {XK_Super_L, 91},    {XK_minus, 189},
      {XK_grave, 192},   {XK_VoidSymbol, 0},  {XK_eacute, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyCodeForKeysym(c.keysym), c.code) << "keysym 0x" << std::hex << c.keysym;
  }
}

}  // namespace
}  // namespace platform::x11
