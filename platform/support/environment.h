#pragma once
// The process's environment variables, as UTF-8 text on every system.
#include <optional>
#include <string>

namespace platform {

// None when the variable is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

}  // namespace platform
