#pragma once
// The screen-saver-running state on Linux: an flock on a per-user file. Whoever holds the lock is
// the running saver; the lock goes with its process, however that process ends.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::x11 {

// <folder>/glimmerfall-<purpose>.lock; empty when there is no folder.
std::string SessionLockPath(const std::string& folder, const std::string& purpose);
// The lock of the running saver ("running") in this process's session folder.
std::string RunningLockPath();

// The process that holds the lock at path, as it wrote itself into the file; none when nobody
// holds it, or when the file is not a regular one of this user's own (it is never trusted).
std::optional<int> LockHolder(const std::string& path);

class RunningLock {
 public:
  explicit RunningLock(std::string path) : path_(std::move(path)) {}
  ~RunningLock();
  RunningLock(const RunningLock&) = delete;
  RunningLock& operator=(const RunningLock&) = delete;

  // Running 1 takes the lock (and writes this process's id into the file), 0 gives it back.
  // *previous becomes 1 when another process held it (or, on giving back, when this one did), 0
  // otherwise; it is left alone when the file cannot be used (not ours, not a regular file, no
  // place to create it).
  void Set(int32_t running, int32_t* previous);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform::x11
