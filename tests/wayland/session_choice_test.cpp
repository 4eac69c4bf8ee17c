// Which window system a Linux run takes, from the environment and whose windows it draws in.
#include <gtest/gtest.h>

#include "platform/linux/session_choice.h"
#include "platform/wayland/logic/evdev_keys.h"

namespace platform {
namespace {

// The rows fix the precedence. A forced "wayland" wins even with no display set, an unknown forced
// name counts as none, and an empty display name counts as unset. Drawing in another program's
// window gives X11 even when a Wayland display exists.
TEST(SessionChoice, AWaylandSessionGetsWaylandUnlessForcedOrDrawingInAnotherProgramsWindow) {
  struct Case {
    const char* forced;
    const char* waylandDisplay;
    WindowUse use;
    WindowSystem expected;
  } cases[] = {
      {nullptr, "wayland-1", WindowUse::kOwnWindows, WindowSystem::kWayland},
      {nullptr, nullptr, WindowUse::kOwnWindows, WindowSystem::kX11},
      {nullptr, "", WindowUse::kOwnWindows, WindowSystem::kX11},
      {nullptr, "wayland-1", WindowUse::kOtherProgramsWindows, WindowSystem::kX11},
      {"x11", "wayland-1", WindowUse::kOwnWindows, WindowSystem::kX11},
      {"wayland", nullptr, WindowUse::kOwnWindows, WindowSystem::kWayland},
      {"something", "wayland-1", WindowUse::kOwnWindows, WindowSystem::kWayland},
  };
  for (const Case& c : cases) {
    // Streaming a null char pointer is undefined, so unset values get a placeholder in the
    // message.
    EXPECT_EQ(ChooseWindowSystem(c.forced, c.waylandDisplay, c.use), c.expected)
        << (c.forced ? c.forced : "(unset)") << " " << (c.waylandDisplay ? c.waylandDisplay : "-");
  }
}

// The F1 and F10 rows pin both ends of a run: 59 to 68 against 0x70 to 0x79, ten codes each. A
// result of 0 means the key has no layout-free mapping.
TEST(EvdevKeys, FunctionKeysAndLayoutFreeKeysMapToTheirVirtualKeys) {
  EXPECT_EQ(wayland::KeyCodeForEvdev(63), key_code::kF5);
  EXPECT_EQ(wayland::KeyCodeForEvdev(59), 0x70);  // F1
  EXPECT_EQ(wayland::KeyCodeForEvdev(68), 0x79);  // F10
  EXPECT_EQ(wayland::KeyCodeForEvdev(1), 0x1B);   // Escape
  EXPECT_EQ(wayland::KeyCodeForEvdev(30), 0) << "a letter depends on the layout";
}

}  // namespace
}  // namespace platform
