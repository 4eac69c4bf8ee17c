#pragma once
// The screen-saver-running state on Linux: an flock on a per-user file. Whoever holds the lock is
// the running saver; the lock goes with its process, however that process ends.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::x11 {

// $XDG_RUNTIME_DIR/glimmerfall-<purpose>.lock, else /tmp/glimmerfall-<purpose>-<uid>.lock.
std::string SessionLockPath(const char* runtimeDirectory, unsigned userId,
                            const std::string& purpose);
// The lock of the running saver ("running").
std::string RunningLockPath(const char* runtimeDirectory, unsigned userId);

// The process that holds the lock at path, as it wrote itself into the file; none when nobody
// holds it.
std::optional<int> LockHolder(const std::string& path);

class RunningLock {
 public:
  explicit RunningLock(std::string path) : path_(std::move(path)) {}
  ~RunningLock();
  RunningLock(const RunningLock&) = delete;
  RunningLock& operator=(const RunningLock&) = delete;

  // Running 1 takes the lock (and writes this process's id into the file), 0 gives it back.
  // *previous becomes 1 when another process held it (or, on giving back, when this one did), 0
  // otherwise; it is left alone when the file cannot be used (not ours, a symbolic link, no place
  // to create it).
  void Set(int32_t running, int32_t* previous);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform::x11
