/*
 * Applies the first rule that fits: a forced name, the window use, then the session. Names must
 * match exactly, so "X11" forces nothing, and an empty waylandDisplay counts as unset.
 */
#include "platform/linux/session_choice.h"

#include <cstring>

namespace platform {

WindowSystem ChooseWindowSystem(const char* forced, const char* waylandDisplay, WindowUse use) {
  if (forced != nullptr && std::strcmp(forced, "x11") == 0) {
    return WindowSystem::kX11;
  }
  if (forced != nullptr && std::strcmp(forced, "wayland") == 0) {
    return WindowSystem::kWayland;
  }
  if (use == WindowUse::kOtherProgramsWindows) {
    return WindowSystem::kX11;
  }
  return waylandDisplay != nullptr && *waylandDisplay != '\0' ? WindowSystem::kWayland
                                                              : WindowSystem::kX11;
}

}  // namespace platform
