#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/support/regular_file.h"

namespace platform {

// Linux opens a folder for reading as if it were an empty file, and a FIFO would hold the start-up
// until something writes to it; so the file is opened without waiting and checked before use. In a
// shared folder the name itself must be the user's file: O_NOFOLLOW refuses a link, and the owner
// is read from what was opened, so nothing can be swapped in between.
std::FILE* OpenRegularFile(const std::string& path, FileTrust trust) {
  const int ownOnly = trust == FileTrust::kOwnFileOnly ? O_NOFOLLOW : 0;
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | ownOnly);
  if (descriptor < 0) {
    return nullptr;
  }
  struct stat status {};
  const bool usable = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                      (trust == FileTrust::kFollowLinks || status.st_uid == geteuid());
  std::FILE* file = usable ? fdopen(descriptor, "rb") : nullptr;
  if (file == nullptr) {
    close(descriptor);
  }
  return file;
}

// A folder group-writable by the user's own group counts as the user's: Debian gives every user a
// group of their own, and a umask of 002 is common there.
bool OthersCanWrite(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    return false;
  }
  const bool groupOthers = (status.st_mode & S_IWGRP) != 0 && status.st_gid != getegid();
  const bool ownerOther = status.st_uid != geteuid() && status.st_uid != 0;
  return (status.st_mode & S_IWOTH) != 0 || groupOthers || ownerOther;
}

bool RefusedInSharedFolder(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    return false;
  }
  return S_ISLNK(status.st_mode) || status.st_uid != geteuid();
}

}  // namespace platform
