#include "platform/x11/web_browser.h"

#include <errno.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace platform::x11 {

namespace {

// Runs the command and waits for it: whether it could be run and reported success.
bool RunsAndSucceeds(char* const argv[]) {
  const pid_t child = fork();
  if (child < 0) {
    return false;
  }
  if (child == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// A short-lived middle process starts the opener and exits at once; waiting for it takes no time.
// The opener, orphaned and reaped by init, tries xdg-open, then GIO's (a minimal desktop may have
// one without the other), and where neither opens the page, says so, so that More... or F5 is not
// a button that does nothing without a word.
void OpenInBrowser(const std::string& address) {
  // Everything the children need is made before the fork.
  std::string xdgOpen = "xdg-open";
  std::string gio = "gio";
  std::string open = "open";
  std::string argument = address;
  char* const xdgArgv[] = {xdgOpen.data(), argument.data(), nullptr};
  char* const gioArgv[] = {gio.data(), open.data(), argument.data(), nullptr};
  const std::string failure = std::string(program_invocation_short_name) + ": could not open " +
                              address + " (neither xdg-open nor gio open could); open it in a " +
                              "web browser\n";
  const pid_t middle = fork();
  if (middle < 0) {
    return;
  }
  if (middle == 0) {
    if (fork() == 0) {
      if (!RunsAndSucceeds(xdgArgv) && !RunsAndSucceeds(gioArgv)) {
        const ssize_t ignored = write(STDERR_FILENO, failure.data(), failure.size());
        static_cast<void>(ignored);
      }
      _exit(0);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(middle, &status, 0);
}

}  // namespace platform::x11
