#pragma once
// The backend of the system the program was built for (X11 on Linux, Win32 on Windows).
#include <memory>

#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateNativeBackend();

}  // namespace platform
