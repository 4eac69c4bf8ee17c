#include "platform/x11/x11_backend.h"

#include <X11/Xlib.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "platform/native_backend.h"

extern char** environ;

namespace platform {

std::unique_ptr<Backend> CreateNativeBackend() {
  return std::make_unique<X11Backend>();
}

uint32_t X11Backend::Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

std::string X11Backend::ExecutablePath() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

void X11Backend::SetScreenSaverRunning(int32_t running, int32_t* previous) {
  if (previous != nullptr) {
    *previous = screenSaverRunning_;
  }
  screenSaverRunning_ = running;
}

// The address is passed as one argument to xdg-open, never through a shell.
void X11Backend::OpenWebAddress(const std::string& address) {
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
}

// Bits per pixel come from the pixmap format of the screen's depth (depth 24 is stored in 32 bits).
std::optional<DesktopMode> X11Backend::QueryDesktop() {
  std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), &XCloseDisplay);
  if (!display) {
    return std::nullopt;
  }
  const int screen = DefaultScreen(display.get());
  const int depth = DefaultDepth(display.get(), screen);
  DesktopMode mode;
  mode.width = DisplayWidth(display.get(), screen);
  mode.height = DisplayHeight(display.get(), screen);
  mode.bitsPerPixel = depth;
  int formatCount = 0;
  std::unique_ptr<XPixmapFormatValues, int (*)(void*)> formats(
      XListPixmapFormats(display.get(), &formatCount), &XFree);
  for (int i = 0; formats && i < formatCount; ++i) {
    if (formats.get()[i].depth == depth) {
      mode.bitsPerPixel = formats.get()[i].bits_per_pixel;
    }
  }
  return mode;
}

void X11Backend::SleepUntil(uint32_t deadlineMs) {
  const uint32_t now = Milliseconds();
  if (DeadlineReached(now, deadlineMs)) {
    return;
  }
  const uint32_t waitMs = deadlineMs - now;
  timespec pause{static_cast<time_t>(waitMs / 1000), static_cast<long>(waitMs % 1000) * 1000000L};
  nanosleep(&pause, nullptr);
}

// Without windows the only messages are timer wake-ups: sleep to the next deadline, then fire.
void X11Backend::WaitAndDeliverMessages() {
  if (!timers_->Empty()) {
    const uint32_t now = Milliseconds();
    const uint32_t deadline = timers_->NextDeadline(now);
    if (!DeadlineReached(now, deadline)) {
      const uint32_t waitMs = deadline - now;
      timespec pause{static_cast<time_t>(waitMs / 1000),
                     static_cast<long>(waitMs % 1000) * 1000000L};
      nanosleep(&pause, nullptr);
    }
  } else {
    ::pause();
  }
  DeliverPendingMessages();
}

void X11Backend::DeliverPendingMessages() {
  timers_->FireDue(Milliseconds(), *queue_);
}

}  // namespace platform
