// Stands in for a program that hosts a saver's preview: one top-level window of the given size
// with a magenta background (a colour the scene never shows whole), whose id it prints in decimal.
// It lives until it is killed, which destroys the window with its connection. With "input-only" the
// window is of the InputOnly class, which takes input but shows nothing.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const bool inputOnly = argc == 4 && std::strcmp(argv[3], "input-only") == 0;
  if (argc != 3 && !inputOnly) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT [input-only]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const unsigned width = static_cast<unsigned>(std::atoi(argv[1]));
  const unsigned height = static_cast<unsigned>(std::atoi(argv[2]));
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0xFF00FF;
  const Window window =
      inputOnly
          ? XCreateWindow(display, RootWindow(display, screen), 20, 20, width, height, 0, 0,
                          InputOnly, CopyFromParent, 0, &attributes)
          : XCreateWindow(display, RootWindow(display, screen), 20, 20, width, height, 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
  XStoreName(display, window, "Glimmerfall test host");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("%lu\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
