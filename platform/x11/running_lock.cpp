#include "platform/x11/running_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <tuple>

namespace platform::x11 {

std::string SessionLockPath(const char* runtimeDirectory, unsigned userId,
                            const std::string& purpose) {
  if (runtimeDirectory != nullptr && runtimeDirectory[0] != '\0') {
    return std::string(runtimeDirectory) + "/glimmerfall-" + purpose + ".lock";
  }
  return "/tmp/glimmerfall-" + purpose + "-" + std::to_string(userId) + ".lock";
}

std::string RunningLockPath(const char* runtimeDirectory, unsigned userId) {
  return SessionLockPath(runtimeDirectory, userId, "running");
}

std::optional<int> LockHolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<int> holder;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    char text[16] = {};
    if (read(fd, text, sizeof text - 1) > 0) {
      const int id = std::atoi(text);
      if (id > 0) {
        holder = id;
      }
    }
  }
  close(fd);  // also gives back the shared lock when nobody held it
  return holder;
}

RunningLock::~RunningLock() {
  if (fd_ >= 0) {
    close(fd_);
  }
}

void RunningLock::Set(int32_t running, int32_t* previous) {
  if (running == 0) {
    if (fd_ >= 0) {
      close(fd_);  // closing the only descriptor releases the lock
      fd_ = -1;
      *previous = 1;
    }
    return;
  }
  if (fd_ >= 0) {
    *previous = 1;
    return;
  }
  // O_NOFOLLOW: a link planted in /tmp must not make us create or lock another file.
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    return;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || status.st_uid != geteuid() || !S_ISREG(status.st_mode)) {
    close(fd);
    return;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    *previous = 1;
    return;
  }
  fd_ = fd;
  *previous = 0;
  // Who holds it, for a later command that ends the holder (a stale id from a crash is cut off).
  const std::string id = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) == 0) {
    std::ignore = pwrite(fd_, id.data(), id.size(), 0);
  }
}

}  // namespace platform::x11
