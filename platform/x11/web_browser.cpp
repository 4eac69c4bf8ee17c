#include "platform/x11/web_browser.h"

#include <sys/wait.h>
#include <unistd.h>

namespace platform::x11 {

// A short-lived middle process starts xdg-open and exits at once; waiting for it takes no time,
// and xdg-open, orphaned, is reaped by init.
void OpenInBrowser(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  const pid_t middle = fork();
  if (middle < 0) {
    return;
  }
  if (middle == 0) {
    if (fork() == 0) {
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(middle, &status, 0);
}

}  // namespace platform::x11
