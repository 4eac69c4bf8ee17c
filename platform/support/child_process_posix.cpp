#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/support/child_process.h"

extern char** environ;

namespace platform {

namespace {

class PosixChild : public ChildProcess {
 public:
  explicit PosixChild(pid_t pid) : pid_(pid) {}

  State Poll() override {
    if (state_ != State::kRunning) {
      return state_;
    }
    int status = 0;
    const pid_t ended = waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) {
      state_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? State::kSucceeded : State::kFailed;
    } else if (ended < 0) {
      state_ = State::kFailed;
    }
    return state_;
  }

 private:
  pid_t pid_;
  State state_ = State::kRunning;
};

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    return nullptr;
  }
  return std::make_unique<PosixChild>(pid);
}

void LowerToBackground() {
  (void)nice(19);
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}

}  // namespace platform
