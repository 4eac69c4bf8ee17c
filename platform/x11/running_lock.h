#pragma once
// The screen-saver-running state on Linux: an flock on a per-user file. Whoever holds the lock is
// the running saver; the lock goes with its process, however that process ends.
#include <string>

#include <cstdint>

namespace platform::x11 {

// $XDG_RUNTIME_DIR/glimmerfall-running.lock, else /tmp/glimmerfall-running-<uid>.lock.
std::string RunningLockPath(const char* runtimeDirectory, unsigned userId);

class RunningLock {
 public:
  explicit RunningLock(std::string path) : path_(std::move(path)) {}
  ~RunningLock();
  RunningLock(const RunningLock&) = delete;
  RunningLock& operator=(const RunningLock&) = delete;

  // Running 1 takes the lock, 0 gives it back. *previous becomes 1 when another process held it
  // (or, on giving back, when this one did), 0 otherwise; it is left alone when the file cannot
  // be used (not ours, a symbolic link, no place to create it).
  void Set(int32_t running, int32_t* previous);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform::x11
