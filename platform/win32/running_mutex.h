#pragma once
// The mark that one full-screen run is going on in this session: a named mutex in the session's
// namespace. The system's screen-saver-running state alone does not tell a second "/s" (Wine never
// reports the previous state), the mutex does.
#include <cstdint>

namespace platform::win32 {

class RunningMutex {
 public:
  RunningMutex() = default;
  RunningMutex(const RunningMutex&) = delete;
  RunningMutex& operator=(const RunningMutex&) = delete;
  ~RunningMutex();

  // Takes the mutex; false, holding nothing, when another process of the session holds it.
  bool Take();
  // Gives it back, if held.
  void Give();

 private:
  void* mutex_ = nullptr;  // HANDLE
};

}  // namespace platform::win32
