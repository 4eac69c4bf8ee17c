#include "platform/x11/running_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <tuple>

#include "platform/session/session_folder.h"

namespace platform::x11 {

std::string SessionLockPath(const std::string& folder, const std::string& purpose) {
  return folder.empty() ? std::string() : folder + "/glimmerfall-" + purpose + ".lock";
}

std::string RunningLockPath() {
  return SessionLockPath(session::ProcessSessionFolder(), "running");
}

std::optional<int> LockHolder(const std::string& path) {
  const int fd = session::OpenOwnFile(path, O_RDONLY);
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
  // Never another user's file, a link or a FIFO: those would let a stranger decide the state.
  const int fd = session::OpenOwnFile(path_, O_RDWR | O_CREAT);
  if (fd < 0) {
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
