#pragma once
// The program's start-up: make the platform services ready, register the pictures, seed the random
// generator, create the saver object and start it. Returns the process's exit code: 0, or
// on Linux 1 when the mode could not show anything (TScreenSaver::Start).
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace glimmerfall {

int RunGlimmerfall(std::unique_ptr<platform::Backend> backend, std::vector<std::string> arguments);

}  // namespace glimmerfall
