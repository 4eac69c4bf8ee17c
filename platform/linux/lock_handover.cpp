/*
 * Takes over a socket whose descriptor number comes in an environment variable and uses it for one
 * exchange: send a line, then wait for a single reply until a deadline. FromEnvironment checks the
 * number and hands back an object that owns the descriptor until its destructor closes it.
 * AwaitLock runs the exchange and reports a failure, a timeout or an interrupt alike as false.
 */
#include "platform/linux/lock_handover.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/session/watcher_control.h"

namespace platform {
namespace {

uint64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

// Only a socket counts: a stray number in the variable must not make the run write elsewhere.
bool IsSocket(int fd) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0;
}

}  // namespace

std::unique_ptr<LockHandover> LockHandover::FromEnvironment(int interrupt) {
  const char* value = std::getenv(session::kLockSocketVariable);
  if (value == nullptr) {
    return nullptr;
  }
  char* end = nullptr;
  const long fd = std::strtol(value, &end, 10);
  unsetenv(session::kLockSocketVariable);
  // Descriptors 0 to 2 are the standard streams, so 3 is the lowest accepted. "3x" is refused
  // because parsing stops at the x.
  if (end == value || *end != '\0' || fd < 3 || fd > 1024 || !IsSocket(static_cast<int>(fd))) {
    return nullptr;
  }
  fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
  return std::make_unique<LockHandover>(static_cast<int>(fd), interrupt);
}

LockHandover::~LockHandover() {
  close(socket_);
}

bool LockHandover::AwaitLock(uint32_t holdMs) {
  const std::string ended = std::string(session::kLockReportEnded) + "\n";
  if (send(socket_, ended.data(), ended.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(ended.size())) {
    return false;
  }
  const uint64_t deadline = NowMs() + holdMs;
  for (uint64_t now = NowMs(); now < deadline; now = NowMs()) {
    // An interrupt_ of -1 is skipped by poll, which leaves its revents 0.
    pollfd waits[] = {{socket_, POLLIN, 0}, {interrupt_, POLLIN, 0}};
    // The time left is computed anew each round: with holdMs 2000 and a signal after 500 ms, the
    // next poll gets 1500.
    const int ready = poll(waits, 2, static_cast<int>(deadline - now));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // The signal's byte is left for the run's own handling.
    if (ready <= 0 || (waits[1].revents & POLLIN) != 0) {
      return false;
    }
    char reply[32] = {};
    const ssize_t got = recv(socket_, reply, sizeof reply - 1, 0);
    return got > 0 && std::string(reply, static_cast<std::size_t>(got)) ==
                          std::string(session::kLockReportLocked) + "\n";
  }
  return false;
}

}  // namespace platform
