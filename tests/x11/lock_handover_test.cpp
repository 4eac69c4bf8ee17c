/*
 * Drives LockHandover over a local socket pair, with the test itself playing the watcher on one
 * end while the handover gets the other. Everything runs on one thread, so an answer, a closed
 * peer or a signal byte has to be in place before AwaitLock is called. The last test instead
 * passes the descriptor number through the environment and checks which values FromEnvironment
 * accepts.
 */
#include "platform/linux/lock_handover.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

struct SocketPair {
  SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
  // Closes the watcher's end only; ends[0] is the one the tests hand to LockHandover.
  ~SocketPair() {
    if (ends[1] >= 0) {
      close(ends[1]);
    }
  }
  // What the run's side sent, as far as it has arrived.
  std::string ReceivedByWatcher() const {
    char text[64] = {};
    // MSG_DONTWAIT turns a message that was never sent into an empty string, where a plain recv
    // would block the test.
    const ssize_t got = recv(ends[1], text, sizeof text - 1, MSG_DONTWAIT);
    return got > 0 ? std::string(text, static_cast<std::size_t>(got)) : std::string();
  }
  void Answer(const std::string& text) const {
    ASSERT_EQ(send(ends[1], text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  }
  int ends[2] = {-1, -1};
};

TEST(LockHandover, TheRunSaysItEndedAndHoldsUntilTheWatcherAnswers) {
  const struct {
    const char* what;
    const char* answer;  // none: the watcher stays silent
    bool locked;
  } cases[] = {
      {"locked", "locked\n", true},
      {"nothing locked it", "unlocked\n", false},
      {"no answer within the hold", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SocketPair pair;
    if (c.answer != nullptr) {
      // The socket buffers the answer, so AwaitLock finds it although nobody writes during the
      // wait.
      pair.Answer(c.answer);
    }
    LockHandover handover(pair.ends[0]);
    EXPECT_EQ(handover.AwaitLock(30), c.locked);
    EXPECT_EQ(pair.ReceivedByWatcher(), "ended\n");
  }
}

TEST(LockHandover, AWatcherThatIsGoneEndsTheWaitAtOnce) {
  SocketPair pair;
  close(pair.ends[1]);
  // Keeps the destructor from closing the same number twice, when it may already belong to another
  // file.
  pair.ends[1] = -1;
  LockHandover handover(pair.ends[0]);
  // A whole minute's hold: the test would time out if the wait did not end with the watcher.
  EXPECT_FALSE(handover.AwaitLock(60000));
}

TEST(LockHandover, ATerminationSignalEndsTheWaitAtOnce) {
  SocketPair pair;
  int signalPipe[2];
  ASSERT_EQ(pipe(signalPipe), 0);
  // One unread byte makes the pipe readable before the wait starts, as a signal that has already
  // arrived would.
  ASSERT_EQ(write(signalPipe[1], "x", 1), 1);
  LockHandover handover(pair.ends[0], signalPipe[0]);
  EXPECT_FALSE(handover.AwaitLock(60000));
  char left = 0;
  EXPECT_EQ(read(signalPipe[0], &left, 1), 1) << "the signal is still there for the run";
  close(signalPipe[0]);
  close(signalPipe[1]);
}

TEST(LockHandover, OnlyASocketNamedByTheVariableCountsAndTheVariableGoes) {
  SocketPair pair;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const struct {
    const char* what;
    std::string value;
    bool handover;
  } cases[] = {
      {"the socket", std::to_string(pair.ends[0]), true},
      {"a pipe", std::to_string(pipeEnds[0]), false},
      {"standard input", "0", false},
      {"no number", "three", false},
      {"a number and more", std::to_string(pair.ends[0]) + "x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("GLIMMERFALL_LOCK_SOCKET", c.value.c_str(), 1);
    std::unique_ptr<LockHandover> handover = LockHandover::FromEnvironment();
    EXPECT_EQ(handover != nullptr, c.handover);
    // The variable has to go after refused values too, and the check after the loop relies on
    // that.
    EXPECT_EQ(std::getenv("GLIMMERFALL_LOCK_SOCKET"), nullptr);
    if (handover) {
      EXPECT_NE(fcntl(pair.ends[0], F_GETFD) & FD_CLOEXEC, 0) << "no child of the run inherits it";
    }
  }
  EXPECT_EQ(LockHandover::FromEnvironment(), nullptr) << "without the variable";
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

}  // namespace
}  // namespace platform
