#pragma once
// A program started beside this one to do slow work by itself, at the lowest priority, so that
// this one's frames and input never wait for it. It is asked how it is doing, never waited for,
// and it ends when this process ends: no work goes on for a run that is over.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
 public:
  enum class State { kRunning, kSucceeded, kFailed };

  // None when the program cannot be started. arguments exclude the program's own name.
  static std::unique_ptr<ChildProcess> Start(const std::string& program,
                                             const std::vector<std::string>& arguments);
  virtual ~ChildProcess() = default;

  // Succeeded when it ended with status 0. Never blocks.
  virtual State Poll() = 0;
};

// Called by the child itself: the lowest priority, and (where the system offers it) ending when
// the process that started it ends, so no work goes on for a run that is over.
void LowerToBackground();

}  // namespace platform
