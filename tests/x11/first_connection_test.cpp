/*
 * Checks how a display setting becomes a list of socket names, whether a server listens on one of
 * them, and how connecting is retried while one does. The name lists are compared as plain
 * strings, without opening a socket; the listening check runs against real Unix sockets. The retry
 * tests pass ConnectPatiently a try, a question whether a server listens, and a FakeClock, so its
 * waits pass at once and can be counted.
 */
#include "platform/session/first_connection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/temp_directory.h"

namespace platform::session {
namespace {

using Sockets = std::vector<std::string>;

// A local display gives the abstract name first, then the socket file. The screen number is
// dropped, so ":12.1" gives X12. A host other than "unix", a missing colon or a missing number
// gives an empty list.
TEST(FirstConnection, TheSocketsADisplayNameStandsFor) {
  const struct {
    const char* display;
    Sockets sockets;
  } cases[] = {
      {nullptr, {}},
      {"", {}},
      {":0", {"@/tmp/.X11-unix/X0", "/tmp/.X11-unix/X0"}},
      {":12.1", {"@/tmp/.X11-unix/X12", "/tmp/.X11-unix/X12"}},
      {"unix:7", {"@/tmp/.X11-unix/X7", "/tmp/.X11-unix/X7"}},
      {"localhost:10.0", {}},
      {"example.org:0", {}},
      {":", {}},
      {":x", {}},
      {"0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display != nullptr ? c.display : "(unset)");
    EXPECT_EQ(XDisplaySockets(c.display), c.sockets);
  }
}

// An absolute name needs no runtime folder, while a relative one without it gives nothing. An
// unset or empty name falls back to wayland-0. A handed-over value of "5" empties the list even
// though name and folder are usable.
TEST(FirstConnection, TheSocketsAWaylandDisplayStandsFor) {
  const struct {
    const char* handedOver;
    const char* name;
    const char* runtime;
    Sockets sockets;
  } cases[] = {
      {nullptr, "wayland-1", "/run/user/1000", {"/run/user/1000/wayland-1"}},
      {nullptr, nullptr, "/run/user/1000", {"/run/user/1000/wayland-0"}},
      {nullptr, "", "/run/user/1000", {"/run/user/1000/wayland-0"}},
      {nullptr, "/srv/compositor", nullptr, {"/srv/compositor"}},
      {nullptr, "wayland-1", nullptr, {}},
      {nullptr, "wayland-1", "", {}},
      {"5", "wayland-1", "/run/user/1000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name != nullptr ? c.name : "(unset)") + " in " +
                 (c.runtime != nullptr ? c.runtime : "(unset)"));
    EXPECT_EQ(WaylandDisplaySockets(c.handedOver, c.name, c.runtime), c.sockets);
  }
}

// A socket bound at the name (a leading '@': abstract), listening or not; -1 when it cannot be.
int Bound(const std::string& name, bool listening) {
  const bool abstract = name[0] == '@';
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.data(), name.size());
  if (abstract) {
    address.sun_path[0] = '\0';
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The length leaves out a terminating zero: in an abstract name every counted byte belongs to
  // the name, so an extra one would bind a different socket. The '@' turned into a zero byte keeps
  // its place, so the size is the same for both kinds.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      (listening && listen(fd, 4) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Only a server that takes connections counts: a socket file left behind (bound, nobody
// listening), a missing one or a plain file do not.
TEST(FirstConnection, OnlyAListeningServerIsThere) {
  TempDirectory folder;
  const std::string listening = folder.Path("listening");
  const std::string leftBehind = folder.Path("left-behind");
  const std::string plain = folder.Path("plain");
  std::ofstream(plain) << "x";
  const std::string abstract = "@glimmerfall-test-" + std::to_string(getpid());
  const int listeningFd = Bound(listening, true);
  // Kept open during the checks: the name is bound but has no listen queue, so connecting to it is
  // refused.
  const int leftBehindFd = Bound(leftBehind, false);
  ASSERT_GE(listeningFd, 0);
  ASSERT_GE(leftBehindFd, 0);

  EXPECT_TRUE(ServerListens({listening}));
  // One listening socket is enough, even after a name that does not exist.
  EXPECT_TRUE(ServerListens({folder.Path("missing"), listening}));
  EXPECT_FALSE(ServerListens({leftBehind}));
  EXPECT_FALSE(ServerListens({folder.Path("missing")}));
  EXPECT_FALSE(ServerListens({plain}));
  EXPECT_FALSE(ServerListens({}));
  EXPECT_FALSE(ServerListens({abstract}));
  const int abstractFd = Bound(abstract, true);
  ASSERT_GE(abstractFd, 0);
  EXPECT_TRUE(ServerListens({abstract, leftBehind}));
  close(abstractFd);
  // An abstract name disappears with its last descriptor and leaves no file behind.
  EXPECT_FALSE(ServerListens({abstract}));
  close(listeningFd);
  close(leftBehindFd);
}

// A clock that only moves when paused, or when a try takes its time.
struct FakeClock {
  uint64_t nowMs = 1000;
  std::vector<uint32_t> pauses;
  RetryClock Clock() {
    // Both functions hold a pointer to this object, so it must stay in place while the RetryClock
    // is used.
    return {[this] { return nowMs; },
            [this](uint32_t ms) {
              pauses.push_back(ms);
              nowMs += ms;
            }};
  }
};

TEST(FirstConnection, TriedAgainOnlyWhileAServerListensAndForAFewSecondsInAll) {
  const struct {
    const char* what;
    bool listens;
    int failures;    // before the try that succeeds
    uint32_t tryMs;  // how long each try takes
    bool connected;
    int tries;
  } cases[] = {
      {"at once", true, 0, 0, true, 1},
      {"no server: one try, no pause", false, 5, 0, false, 1},
      {"a server that drops the first three", true, 3, 0, true, 4},
      {"a server that never takes it", true, 1000, 0, false, 15},
      {"slow tries count towards the patience", true, 1000, 1000, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock fake;
    int tries = 0;
    const bool connected = ConnectPatiently(
        [&] {
          fake.nowMs += c.tryMs;
          // With failures at 3, tries 0, 1 and 2 fail and the fourth call succeeds, leaving tries
          // at 4.
          return tries++ >= c.failures;
        },
        [&] { return c.listens; }, fake.Clock());
    EXPECT_EQ(connected, c.connected);
    EXPECT_EQ(tries, c.tries);
    uint64_t paused = 0;
    for (std::size_t i = 0; i < fake.pauses.size(); ++i) {
      // Each pause is twice the one before until it reaches the longest allowed.
      EXPECT_EQ(fake.pauses[i], std::min<uint32_t>(kFirstPauseMs << i, kLongestPauseMs));
      paused += fake.pauses[i];
    }
    // The last try is left out of the sum, since it may begin within the patience and end after
    // it. Five tries of 1000 ms count as 4000 ms plus the pauses.
    EXPECT_LE(paused + static_cast<uint64_t>(tries - 1) * c.tryMs, kConnectPatienceMs);
    if (!c.listens) {
      EXPECT_TRUE(fake.pauses.empty());
    }
  }
}

// A refusal the library prints at every failed try reaches stderr once, from the first try.
TEST(FirstConnection, OnlyTheFirstTryIsHeardOnStandardError) {
  FakeClock fake;
  int tries = 0;
  testing::internal::CaptureStderr();
  const bool connected = ConnectPatiently(
      [&] {
        std::fprintf(stderr, "refused %d\n", ++tries);
        return tries == 4;
      },
      [] { return true; }, fake.Clock());
  // Shows that stderr works again once ConnectPatiently has returned.
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "refused 1\nafter\n");
  EXPECT_TRUE(connected);
  EXPECT_EQ(tries, 4);
}

// A try that writes to a connection the server has dropped fails; the process goes on, and
// SIGPIPE is its usual self again afterwards.
TEST(FirstConnection, ADroppedConnectionFailsTheTryWithoutEndingTheProcess) {
  FakeClock fake;
  int tries = 0;
  const bool connected = ConnectPatiently(
      [&] {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        // With the other end closed, the write below raises SIGPIPE, whose default action would
        // end the test process.
        close(ends[1]);
        const bool written = write(ends[0], "x", 1) == 1;
        close(ends[0]);
        // The first try fails whatever the write did; the second succeeds only if its write failed
        // too, so the process has to survive the signal twice.
        return ++tries == 2 && !written;
      },
      [] { return true; }, fake.Clock());
  EXPECT_TRUE(connected);
  struct sigaction now {};
  // A null new action only reads the current one.
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace platform::session
