#include "platform/support/atomic_replace.h"

#include <cstdio>

namespace platform {

// POSIX rename replaces an existing target atomically.
bool AtomicReplace(const std::string& source, const std::string& target) {
  return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace platform
