// Holds a key down through XTest, as a finger resting on it does, until SIGTERM; then lets it go.
// (A key pressed by a client that then disconnects may be released by the server at once, so the
// client has to stay.)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s KEYSYM-NAME\n", argv[0]);
    return 2;
  }
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  sigprocmask(SIG_BLOCK, &terminate, nullptr);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(argv[1]));
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XSync(display, False);
  std::printf("held\n");
  std::fflush(stdout);
  int signal = 0;
  sigwait(&terminate, &signal);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
