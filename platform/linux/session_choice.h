#pragma once
// Which window system a Linux run uses. GLIMMERFALL_BACKEND=x11 or =wayland forces one; otherwise
// a Wayland session (WAYLAND_DISPLAY set) gets Wayland, except for the modes that draw in another
// program's window, which is an X window reached through Xwayland there.
#include "platform/native_backend.h"

namespace platform {

enum class WindowSystem { kX11, kWayland };

// forced and waylandDisplay are the variables' values, null when unset.
WindowSystem ChooseWindowSystem(const char* forced, const char* waylandDisplay, WindowUse use);

}  // namespace platform
