#pragma once
// The backend of the system the program was built for (Win32 on Windows; on Linux, Wayland in a
// Wayland session and X11 otherwise).
#include <memory>

#include "platform/backend.h"

namespace platform {

// Whose windows a mode draws in: its own (the full-screen run, the settings dialog), or another
// program's (a preview host, the X11 saver daemon's window), which on Linux are X windows.
enum class WindowUse { kOwnWindows, kOtherProgramsWindows };

std::unique_ptr<Backend> CreateNativeBackend(WindowUse use = WindowUse::kOwnWindows);

}  // namespace platform
