#include "platform/session/first_connection.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform::session {
namespace {

constexpr const char* kXSocketFolder = "/tmp/.X11-unix/X";

bool IsDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A connection to the socket is taken, or would be once the server's queue has room.
bool Listens(const std::string& socketName) {
  if (socketName.empty()) {
    return false;
  }
  const bool abstract = socketName[0] == '@';
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketName.size() + (abstract ? 0 : 1) > sizeof address.sun_path) {
    return false;
  }
  // An abstract name is its bytes after a leading NUL, without a terminating one.
  std::memcpy(address.sun_path, socketName.data(), socketName.size());
  if (abstract) {
    address.sun_path[0] = '\0';
  }
  const auto addressLength =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketName.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return false;
  }
  const bool taken = connect(fd, reinterpret_cast<const sockaddr*>(&address), addressLength) == 0 ||
                     errno == EAGAIN || errno == EINPROGRESS;
  close(fd);
  return taken;
}

// A server that drops the connection while it is being set up makes the library's next write to it
// fail, and Xlib's raises SIGPIPE, which would end the process: ignored while a try goes on.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// One try, the signal out of its way.
bool Try(const std::function<bool()>& connect) {
  const PipeSignalIgnored ignored;
  return connect();
}

}  // namespace

std::vector<std::string> XDisplaySockets(const char* display) {
  if (display == nullptr) {
    return {};
  }
  const std::string name(display);
  const std::size_t colon = name.find(':');
  const std::string host = name.substr(0, colon);
  if (colon == std::string::npos || (!host.empty() && host != "unix")) {
    return {};
  }
  const std::string number = name.substr(colon + 1, name.find('.', colon) - colon - 1);
  if (!IsDigits(number)) {
    return {};
  }
  const std::string path = kXSocketFolder + number;
  return {"@" + path, path};
}

std::vector<std::string> WaylandDisplaySockets(const char* handedOverSocket, const char* name,
                                               const char* runtimeFolder) {
  if (handedOverSocket != nullptr) {
    return {};
  }
  const std::string display = name != nullptr && *name != '\0' ? name : "wayland-0";
  if (display[0] == '/') {
    return {display};
  }
  if (runtimeFolder == nullptr || *runtimeFolder == '\0') {
    return {};
  }
  return {std::string(runtimeFolder) + "/" + display};
}

bool ServerListens(const std::vector<std::string>& sockets) {
  return std::any_of(sockets.begin(), sockets.end(), Listens);
}

bool XServerListens() {
  return ServerListens(XDisplaySockets(std::getenv("DISPLAY")));
}

bool WaylandCompositorListens() {
  return ServerListens(WaylandDisplaySockets(std::getenv("WAYLAND_SOCKET"),
                                             std::getenv("WAYLAND_DISPLAY"),
                                             std::getenv("XDG_RUNTIME_DIR")));
}

RetryClock SteadyRetryClock() {
  return {[] {
            return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
          },
          [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

bool ConnectPatiently(const std::function<bool()>& connect,
                      const std::function<bool()>& serverListens, const RetryClock& clock) {
  const uint64_t deadline = clock.nowMs() + kConnectPatienceMs;
  uint32_t pause = kFirstPauseMs;
  if (Try(connect)) {
    return true;
  }
  // What the libraries print about a failed try (an X server's refusal, say) was said by the first
  // one: the tries after it go without stderr, so that a refusal is not told a dozen times.
  const int savedError = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  bool connected = false;
  while (serverListens() && clock.nowMs() + pause <= deadline) {
    clock.pauseMs(pause);
    pause = std::min(pause * 2, kLongestPauseMs);
    if (null >= 0 && savedError >= 0) {
      dup2(null, STDERR_FILENO);
    }
    connected = Try(connect);
    if (savedError >= 0) {
      dup2(savedError, STDERR_FILENO);
    }
    if (connected) {
      break;
    }
  }
  for (const int fd : {savedError, null}) {
    if (fd >= 0) {
      close(fd);
    }
  }
  return connected;
}

}  // namespace platform::session
