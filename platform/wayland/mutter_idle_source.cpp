#include "platform/wayland/mutter_idle_source.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/session/watcher_control.h"

extern char** environ;

namespace platform::wayland {

namespace {
// The reporter's first line comes within a few bus round trips; a session bus that does not
// answer in this time is taken for none.
constexpr int kStartWaitMs = 2000;

// The reporter, writing into the pipe; the run's signal handlers do not outlive the exec.
pid_t SpawnReporter(uint32_t timeoutMs, int output) {
  const std::string program = session::WatcherProgram();
  const std::string interval = std::to_string(timeoutMs);
  std::vector<char*> argv{const_cast<char*>(program.c_str()),
                          const_cast<char*>(session::kUserActivityOption),
                          const_cast<char*>(interval.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  pid_t child = -1;
  if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    child = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The first line, read byte by byte so nothing after it is taken from the pipe.
bool SaysWatching(int pipe) {
  std::string line;
  for (;;) {
    pollfd readable{pipe, POLLIN, 0};
    if (poll(&readable, 1, kStartWaitMs) <= 0) {
      return false;
    }
    char byte = 0;
    if (read(pipe, &byte, 1) != 1) {
      return false;
    }
    if (byte == '\n') {
      return line == session::kReportWatching;
    }
    line += byte;
  }
}
}  // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Start(uint32_t timeoutMs, Changed changed) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    return nullptr;
  }
  const pid_t reporter = SpawnReporter(timeoutMs, ends[1]);
  close(ends[1]);
  if (reporter < 0) {
    close(ends[0]);
    return nullptr;
  }
  std::unique_ptr<MutterIdleSource> source(
      new MutterIdleSource(reporter, ends[0], std::move(changed)));
  if (!SaysWatching(ends[0])) {
    return nullptr;
  }
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  return source;
}

MutterIdleSource::MutterIdleSource(pid_t reporter, int pipe, Changed changed)
    : reporter_(reporter), pipe_(pipe), changed_(std::move(changed)) {}

MutterIdleSource::~MutterIdleSource() {
  Stop();
}

void MutterIdleSource::Stop() {
  if (pipe_ < 0) {
    return;
  }
  close(pipe_);
  pipe_ = -1;
  kill(reporter_, SIGTERM);
  waitpid(reporter_, nullptr, 0);
}

void MutterIdleSource::Dispatch() {
  char chunk[256];
  for (;;) {
    const ssize_t got = pipe_ < 0 ? 0 : read(pipe_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0 && errno == EAGAIN) {
      return;
    }
    if (got <= 0) {
      // The reporter ended (its bus went): the run goes on without it.
      Stop();
      return;
    }
    partial_.append(chunk, static_cast<std::size_t>(got));
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
      const std::string line = partial_.substr(0, end);
      partial_.erase(0, end + 1);
      if (line == session::kReportIdle || line == session::kReportActive) {
        changed_(line == session::kReportIdle);
      }
    }
  }
}

}  // namespace platform::wayland
