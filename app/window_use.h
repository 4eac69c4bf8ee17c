#pragma once
// Whose windows the command line's mode draws in, so that the backend for them is chosen before
// anything starts: a preview (/p) and the X11 saver daemon's modes draw in another program's.
#include <string>
#include <vector>

#include "platform/native_backend.h"

namespace glimmerfall {

// arguments as main gets them, element 0 the program's path.
platform::WindowUse WindowUseFor(const std::vector<std::string>& arguments);

}  // namespace glimmerfall
