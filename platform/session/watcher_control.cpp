#include "platform/session/watcher_control.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/session/program_path.h"
#include "platform/x11/running_lock.h"

namespace platform::session {
namespace {

constexpr const char* kWatcherName = "glimmerfall-watcher";
constexpr auto kStopWait = std::chrono::seconds(10);
constexpr auto kStopPoll = std::chrono::milliseconds(50);

}  // namespace

std::string WatcherProgram() {
  const std::string beside = FolderWithSlash(ProgramPath()) + kWatcherName;
  if (access(beside.c_str(), X_OK) == 0) {
    return beside;
  }
  return std::string(GLIMMERFALL_HELPER_DIR "/") + kWatcherName;
}

std::string WatcherLockPath() {
  return x11::SessionLockPath(std::getenv("XDG_RUNTIME_DIR"), getuid(), "watcher");
}

// The watcher's command line: its delay, the program it starts for the run, and whether it locks.
void ExecIdleWatcher(const std::string& minutes, bool lock) {
  const std::string program = ProgramPath();
  const std::string watcher = WatcherProgram();
  std::vector<char*> argv{const_cast<char*>(kWatcherName), const_cast<char*>(minutes.c_str()),
                          const_cast<char*>(program.c_str())};
  if (lock) {
    argv.push_back(const_cast<char*>(kLockOption));
  }
  argv.push_back(nullptr);
  execv(watcher.c_str(), argv.data());
}

bool StartIdleWatcherDetached(const std::string& minutes, bool lock) {
  const pid_t child = fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    ExecIdleWatcher(minutes, lock);
    _exit(127);
  }
  return true;
}

bool StopIdleWatcher() {
  const std::string lock = WatcherLockPath();
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  bool signalled = false;
  while (const std::optional<int> holder = x11::LockHolder(lock)) {
    if (!signalled) {
      kill(*holder, SIGTERM);
      signalled = true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(kStopPoll);
  }
  return true;
}

}  // namespace platform::session
