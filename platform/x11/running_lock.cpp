#include "platform/x11/running_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::x11 {

std::string RunningLockPath(const char* runtimeDirectory, unsigned userId) {
  if (runtimeDirectory != nullptr && runtimeDirectory[0] != '\0') {
    return std::string(runtimeDirectory) + "/glimmerfall-running.lock";
  }
  return "/tmp/glimmerfall-running-" + std::to_string(userId) + ".lock";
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
}

}  // namespace platform::x11
