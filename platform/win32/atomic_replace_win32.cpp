#include <windows.h>

#include "platform/support/atomic_replace.h"

namespace platform {

// The C library's rename fails on Windows when the target exists; MoveFileExA replaces it.
bool AtomicReplace(const std::string& source, const std::string& target) {
  return MoveFileExA(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
