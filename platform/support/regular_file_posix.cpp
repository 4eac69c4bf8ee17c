#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/support/regular_file.h"

namespace platform {

// Linux opens a folder for reading as if it were an empty file, and a FIFO would hold the start-up
// until something writes to it; so the file is opened without waiting and checked before use.
std::FILE* OpenRegularFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat status {};
  std::FILE* file = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                        ? fdopen(descriptor, "rb")
                        : nullptr;
  if (file == nullptr) {
    close(descriptor);
  }
  return file;
}

}  // namespace platform
