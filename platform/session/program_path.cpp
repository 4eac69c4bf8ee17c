/*
 * Finds a process's executable through its /proc link and cuts paths down to their folder.
 */
#include "platform/session/program_path.h"

#include <limits.h>
#include <unistd.h>

namespace platform::session {

std::string ProgramPath() {
  return ProgramPathOf("self");
}

std::string ProgramPathOf(const std::string& process) {
  char path[PATH_MAX];
  const ssize_t length = readlink(("/proc/" + process + "/exe").c_str(), path, sizeof path - 1);
  if (length <= 0) {
    return {};
  }
  return std::string(path, static_cast<std::size_t>(length));
}

// Without a slash, rfind gives npos, and adding 1 wraps to 0: the result is empty.
std::string FolderWithSlash(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace platform::session
