#include <cstdlib>

#include "platform/support/environment.h"

namespace platform {

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) {
    return std::nullopt;
  }
  return std::string(value);
}

std::optional<std::string> CacheHome() {
  if (const auto cache = EnvironmentVariable("XDG_CACHE_HOME");
      cache && cache->rfind('/', 0) == 0) {
    return cache;
  }
  if (const auto home = EnvironmentVariable("HOME"); home && home->rfind('/', 0) == 0) {
    return *home + "/.cache";
  }
  return std::nullopt;
}

}  // namespace platform
