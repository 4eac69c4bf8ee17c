#pragma once
// The process's environment variables, as UTF-8 text on every system.
#include <optional>
#include <string>

namespace platform {

// None when the variable is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// POSIX: the user's cache folder by the XDG rule, $XDG_CACHE_HOME when it is absolute, else
// $HOME/.cache when $HOME is absolute; none otherwise. It need not exist yet.
std::optional<std::string> CacheHome();

}  // namespace platform
