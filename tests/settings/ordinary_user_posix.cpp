/*
 * Runs test code in a forked child that gives up root first, and hands it the folders it needs.
 * The body's text travels back through a pipe, and the child's exit status tells the parent
 * whether that text counts.
 */
#include "tests/settings/ordinary_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The conventional ids of "nobody" and "nogroup", which own nothing of their own.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool RunningAsRoot() {
  return geteuid() == 0;
}

// The order matters: changing groups needs root's privileges, so the user id goes last. Called as
// root, setuid also replaces the saved id, so the child cannot climb back.
bool DropToNobody() {
  return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
}

// Stops at end of file, which comes once every write end of the pipe is closed, or at a read
// error.
std::string ReadToEnd(int descriptor) {
  std::string text;
  char buffer[256];
  for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

}  // namespace

bool HandToOrdinaryUser(const std::string& folder) {
  if (!RunningAsRoot()) {
    return true;
  }
  // The recursive iterator does not yield the folder itself, so it is changed here.
  bool handed = lchown(folder.c_str(), kNobody, kNoGroup) == 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    handed = handed && lchown(entry.path().c_str(), kNobody, kNoGroup) == 0;
  }
  return handed;
}

std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) {
    return std::nullopt;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (RunningAsRoot() && !DropToNobody()) {
      // _exit skips the exit handlers and stdio buffers inherited from the parent, which would
      // otherwise run or be flushed twice.
      _exit(1);
    }
    const std::string report = body();
    const bool sent =
        write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(sent ? 0 : 1);
  }
  // While the parent held its own write end open, ReadToEnd would wait for ever.
  close(channel[1]);
  // Reading comes before waitpid, because a child whose report overfills the pipe blocks until
  // someone reads it. A failed fork gives -1 and skips both.
  const std::string report = child > 0 ? ReadToEnd(channel[0]) : std::string();
  close(channel[0]);
  int status = 0;
  const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
  return ended ? std::optional<std::string>(report) : std::nullopt;
}
