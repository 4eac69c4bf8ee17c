/*
 * Sleeps in poll until a descriptor has something to read or the time is up.
 */
#include "platform/x11/message_wait.h"

#include <poll.h>

#include <climits>

namespace platform::x11 {

void WaitForReadable(const std::vector<int>& descriptors, std::optional<uint32_t> timeoutMs) {
  std::vector<pollfd> watched;
  for (int fd : descriptors) {
    if (fd >= 0) {
      watched.push_back(pollfd{fd, POLLIN, 0});
    }
  }
  // poll takes -1 as no limit; larger timeouts are capped so that none turns negative.
  const int timeout =
      timeoutMs ? static_cast<int>(*timeoutMs > INT_MAX ? INT_MAX : *timeoutMs) : -1;
  poll(watched.data(), watched.size(), timeout);
}

}  // namespace platform::x11
