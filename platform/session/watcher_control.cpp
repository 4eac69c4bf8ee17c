#include "platform/session/watcher_control.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/session/process_handle.h"
#include "platform/session/program_path.h"
#include "platform/session/session_folder.h"
#include "platform/x11/running_lock.h"

namespace platform::session {
namespace {

constexpr const char* kWatcherName = "glimmerfall-watcher";
constexpr auto kStopWait = std::chrono::seconds(10);
constexpr auto kStopPoll = std::chrono::milliseconds(50);
constexpr auto kStartWait = std::chrono::seconds(10);

// The user and the program a process runs as, from /proc.
bool RunsAsThisUser(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "Uid:") {
      unsigned real = 0;
      unsigned effective = 0;
      return static_cast<bool>(status >> real >> effective) && real == geteuid() &&
             effective == geteuid();
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return false;
}

bool RunsTheWatcher(int pid) {
  std::string program = ProgramPathOf(std::to_string(pid));
  if (program.empty()) {
    return false;
  }
  // A watcher whose program was replaced (an upgrade) while it ran is still ours to end.
  constexpr std::string_view kDeleted = " (deleted)";
  if (program.size() > kDeleted.size() &&
      program.compare(program.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0) {
    program.resize(program.size() - kDeleted.size());
  }
  return program.substr(program.rfind('/') + 1) == kWatcherName;
}

// A handle on the process with that id when it is this user's idle watcher, else -1. The id comes
// from a file and is never trusted: the process is held first, so that the id cannot pass to
// another process between the check and the signal.
int OwnWatcher(int pid) {
  const int handle = OpenProcessHandle(pid);
  if (handle < 0) {
    return -1;
  }
  if (!RunsAsThisUser(pid) || !RunsTheWatcher(pid) || WaitForProcessEnd(handle, 0)) {
    close(handle);
    return -1;
  }
  return handle;
}

}  // namespace

std::string WatcherProgram() {
  const std::string beside = FolderWithSlash(ProgramPath()) + kWatcherName;
  if (access(beside.c_str(), X_OK) == 0) {
    return beside;
  }
  return std::string(GLIMMERFALL_HELPER_DIR "/") + kWatcherName;
}

std::string WatcherLockPath() {
  return x11::SessionLockPath(ProcessSessionFolder(), "watcher");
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

std::string StartIdleWatcherDetached(const std::vector<std::string>& command) {
  // Without a lock a started watcher could never show that it watches: say so now rather than
  // wait for a sign that cannot come.
  const std::string lock = WatcherLockPath();
  if (lock.empty()) {
    return "no folder can hold its lock ($XDG_RUNTIME_DIR, /tmp/glimmerfall-" +
           std::to_string(geteuid()) + " and the cache folder are all unusable)";
  }
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    return "no process could be made for it";
  }
  if (child == 0) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    // Nothing of the starter's (the dialog's display connection) may live on in the watcher.
    close_range(3, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The program becomes the watcher in the same process, which takes its lock once it has found
  // the session's idle time; a watcher that cannot watch ends instead.
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      return "it ended at once (status " +
             std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) +
             "); glimmerfall -idle MINUTES in a terminal says why";
    }
    if (x11::LockHolder(lock) == child) {
      return {};
    }
    std::this_thread::sleep_for(kStopPoll);
  }
  // Told it does not run, the user must not find it running after all.
  kill(child, SIGTERM);
  return "it did not start watching within " + std::to_string(kStartWait.count()) + " seconds";
}

bool StopIdleWatcher() {
  const std::string lock = WatcherLockPath();
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  bool signalled = false;
  while (const std::optional<int> holder = x11::LockHolder(lock)) {
    if (!signalled) {
      const int watcher = OwnWatcher(*holder);
      if (watcher < 0) {
        std::fprintf(stderr,
                     "glimmerfall: %s names process %d, which is not this user's idle watcher; "
                     "it is left alone\n",
                     lock.c_str(), *holder);
        return false;
      }
      SignalProcess(watcher, SIGTERM);
      close(watcher);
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
