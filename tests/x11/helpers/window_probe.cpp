// Looks at X windows from outside, for the backend tests:
//   look WINDOW    what the window shows: colours=N magenta=M checksum=C
//   child WINDOW   the id of its first child window, 0 when it has none
//   close WINDOW   sends it a close request (WM_DELETE_WINDOW), as a window manager does
//   grab WINDOW    grabs the keyboard and the pointer on it, as a screen locker does; status 0
//                  when both could be had
//   ppm WINDOW     what the window shows as a binary PPM on standard output, each channel read
//                  through the visual's masks and scaled to 8 bits (for 16- and 30-bit screens)
//   watch WINDOW COLOURS
//                  waits until a sample of the window shows more than COLOURS distinct colours,
//                  then prints the CLOCK_REALTIME in ns (for timing how soon a picture appears)
// WINDOW is an id in decimal or 0x hex, or "root".
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_set>
#include <vector>

namespace {

// The window's whole content with its attributes; none when the window cannot be read.
XImage* WindowImage(Display* display, Window window, XWindowAttributes& attributes) {
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return nullptr;
  }
  return XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
}

int Look(Display* display, Window window) {
  XWindowAttributes attributes;
  XImage* image = WindowImage(display, window, attributes);
  if (image == nullptr) {
    return 1;
  }
  std::unordered_set<unsigned long> colours;
  long magenta = 0;
  uint64_t checksum = 1469598103934665603ull;  // FNV-1a over the pixels
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y) & 0xFFFFFF;
      colours.insert(pixel);
      magenta += pixel == 0xFF00FF;
      checksum = (checksum ^ pixel) * 1099511628211ull;
    }
  }
  std::printf("colours=%zu magenta=%ld checksum=%llx\n", colours.size(), magenta,
              static_cast<unsigned long long>(checksum));
  XDestroyImage(image);
  return 0;
}

// The value of a channel of pixel under mask, scaled to 0..255.
unsigned Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) {
    return 0;
  }
  int shift = 0;
  while (((mask >> shift) & 1) == 0) {
    ++shift;
  }
  const unsigned long maximum = mask >> shift;
  return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / maximum);
}

int Ppm(Display* display, Window window) {
  XWindowAttributes attributes;
  XImage* image = WindowImage(display, window, attributes);
  if (image == nullptr) {
    return 1;
  }
  const Visual* visual = attributes.visual;
  std::printf("P6\n%d %d\n255\n", image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      std::putchar(static_cast<int>(Channel(pixel, visual->red_mask)));
      std::putchar(static_cast<int>(Channel(pixel, visual->green_mask)));
      std::putchar(static_cast<int>(Channel(pixel, visual->blue_mask)));
    }
  }
  XDestroyImage(image);
  return 0;
}

// Distinct colours in a sample of the window: every 8th pixel of 8 rows spread over its height.
// Reading so little keeps each look to a fraction of a millisecond, for the server and for us.
std::size_t SampledColours(Display* display, Window window, int width, int height) {
  constexpr int kRows = 8;
  constexpr int kColumnStep = 8;
  std::vector<unsigned long> sample;
  for (int k = 0; k < kRows; ++k) {
    const int y = (2 * k + 1) * height / (2 * kRows);
    XImage* row =
        XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
    if (row == nullptr) {
      continue;
    }
    for (int x = 0; x < width; x += kColumnStep) {
      sample.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
    }
    XDestroyImage(row);
  }
  std::sort(sample.begin(), sample.end());
  return static_cast<std::size_t>(std::unique(sample.begin(), sample.end()) - sample.begin());
}

int Watch(Display* display, Window window, std::size_t colours) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    return 1;
  }
  constexpr timespec kPollInterval{0, 1000000};
  while (SampledColours(display, window, attributes.width, attributes.height) <= colours) {
    nanosleep(&kPollInterval, nullptr);
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  return 0;
}

int Child(Display* display, Window window) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
    return 1;
  }
  std::printf("%lu\n", count > 0 ? children[0] : 0ul);
  if (children != nullptr) {
    XFree(children);
  }
  return 0;
}

int Close(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  return 0;
}

int Grab(Display* display, Window window) {
  const bool keyboard = XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync,
                                      CurrentTime) == GrabSuccess;
  const bool pointer = XGrabPointer(display, window, False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
  std::printf("keyboard=%d pointer=%d\n", keyboard, pointer);
  return keyboard && pointer ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool watch = argc == 4 && std::strcmp(argv[1], "watch") == 0;
  if (argc != 3 && !watch) {
    std::fprintf(stderr, "usage: %s look|child|close|ppm|grab WINDOW, or watch WINDOW COLOURS\n",
                 argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  const Window window = std::strcmp(argv[2], "root") == 0
                            ? DefaultRootWindow(display)
                            : static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  const char* command = argv[1];
  const int status = std::strcmp(command, "look") == 0    ? Look(display, window)
                     : std::strcmp(command, "child") == 0 ? Child(display, window)
                     : std::strcmp(command, "close") == 0 ? Close(display, window)
                     : std::strcmp(command, "ppm") == 0   ? Ppm(display, window)
                     : std::strcmp(command, "grab") == 0  ? Grab(display, window)
                     : watch ? Watch(display, window, std::strtoul(argv[3], nullptr, 10))
                             : 2;
  XCloseDisplay(display);
  return status;
}
