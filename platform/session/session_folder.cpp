#include "platform/session/session_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/support/environment.h"

namespace platform::session {
namespace {

constexpr mode_t kPrivate = 0700;
// Bits that let another user plant or replace something.
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

void Refuse(const std::string& path, const char* reason) {
  std::fprintf(stderr, "glimmerfall: not using %s: %s\n", path.c_str(), reason);
}

// Why an open that refuses links and folders failed; none when the path is simply not there.
const char* OpenFailure(int error) {
  switch (error) {
    case ENOENT:
      return nullptr;
    case ELOOP:
      return "it is a symbolic link";
    case ENOTDIR:
      return "it is not a folder";
    case EISDIR:
      return "it is a folder";
    default:
      return std::strerror(error);
  }
}

// Why a place found there is not the user's own; none when it is.
const char* NotOwn(const struct stat& status, uid_t user, bool folder) {
  if (folder ? !S_ISDIR(status.st_mode) : !S_ISREG(status.st_mode)) {
    return folder ? "it is not a folder" : "it is not a regular file";
  }
  if (status.st_uid != user) {
    return "it belongs to another user";
  }
  if ((status.st_mode & kOthersWrite) != 0) {
    return "others may write to it";
  }
  return nullptr;
}

// Why the folder at path is no usable place of the user's own; none when it is. With
// makePrivate, a folder of the user's own is first set to 0700.
const char* FolderRefusal(const std::string& path, uid_t user, bool makePrivate) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    struct stat link {};
    // O_DIRECTORY reports a link as no folder.
    if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return "it is a symbolic link";
    }
    const char* reason = OpenFailure(error);
    return reason != nullptr ? reason : "it does not exist";
  }
  struct stat status {};
  const char* reason = nullptr;
  if (fstat(fd, &status) != 0) {
    reason = std::strerror(errno);
  } else {
    if (makePrivate && S_ISDIR(status.st_mode) && status.st_uid == user &&
        (status.st_mode & 0777) != kPrivate && fchmod(fd, kPrivate) == 0) {
      status.st_mode = S_IFDIR | kPrivate;
    }
    reason = NotOwn(status, user, true);
  }
  close(fd);
  return reason;
}

// The runtime folder is the session's: used as it is, never changed.
bool UsableRuntimeFolder(const char* path, uid_t user) {
  if (path == nullptr || path[0] == '\0') {
    return false;
  }
  const char* reason = FolderRefusal(path, user, false);
  if (reason != nullptr) {
    Refuse(std::string("XDG_RUNTIME_DIR ") + path, reason);
  }
  return reason == nullptr;
}

// A private folder of the user's own at path, made when missing.
bool UsablePrivateFolder(const std::string& path, uid_t user) {
  mkdir(path.c_str(), kPrivate);
  const char* reason = FolderRefusal(path, user, true);
  if (reason != nullptr) {
    Refuse(path, reason);
  }
  return reason == nullptr;
}

}  // namespace

SessionPlaces ProcessSessionPlaces() {
  SessionPlaces places;
  places.runtimeDirectory = std::getenv("XDG_RUNTIME_DIR");
  places.sharedTemporary = "/tmp";
  places.cacheHome = CacheHome().value_or("");
  places.userId = geteuid();
  return places;
}

std::string SessionFolder(const SessionPlaces& places) {
  if (UsableRuntimeFolder(places.runtimeDirectory, places.userId)) {
    return places.runtimeDirectory;
  }
  const std::string shared =
      places.sharedTemporary + "/glimmerfall-" + std::to_string(places.userId);
  if (UsablePrivateFolder(shared, places.userId)) {
    return shared;
  }
  if (!places.cacheHome.empty()) {
    mkdir(places.cacheHome.c_str(), kPrivate);
    const std::string own = places.cacheHome + "/glimmerfall";
    if (UsablePrivateFolder(own, places.userId)) {
      return own;
    }
  }
  return {};
}

const std::string& ProcessSessionFolder() {
  static const std::string folder = SessionFolder(ProcessSessionPlaces());
  return folder;
}

int OpenOwnFile(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (const char* reason = OpenFailure(errno)) {
      Refuse(path, reason);
    }
    return -1;
  }
  struct stat status {};
  const char* reason =
      fstat(fd, &status) != 0 ? std::strerror(errno) : NotOwn(status, geteuid(), false);
  if (reason != nullptr) {
    Refuse(path, reason);
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace platform::session
