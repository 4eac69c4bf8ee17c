#include "platform/x11/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform::x11 {
namespace {

// The blocked-signal mask of a program this process starts, as /proc shows it. No shell in
// between: a shell clears its mask when it starts.
unsigned long long ChildBlockedMask() {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    execl("/bin/grep", "grep", "^SigBlk:", "/proc/self/status", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ends[1]);
  char line[128] = {};
  const ssize_t got = read(ends[0], line, sizeof line - 1);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_GT(got, 0);
  return std::strtoull(line + std::string("SigBlk:").size(), nullptr, 16);
}

bool Blocked(unsigned long long mask, int signal) {
  return (mask >> (signal - 1) & 1) != 0;
}

TEST(TerminationSignalsTest, ProgramsStartedMeanwhileStillGetThem) {
  TerminationSignals signals;
  const unsigned long long mask = ChildBlockedMask();
  EXPECT_FALSE(Blocked(mask, SIGTERM));
  EXPECT_FALSE(Blocked(mask, SIGINT));
}

TEST(TerminationSignalsTest, ASignalIsDueAtOnceThenEveryHundredMilliseconds) {
  TerminationSignals signals;
  EXPECT_FALSE(signals.TakeDue(1000));
  EXPECT_EQ(signals.TimeToRepeat(1000), std::nullopt);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(signals.TakeDue(1000));
  EXPECT_FALSE(signals.TakeDue(1050));
  EXPECT_EQ(signals.TimeToRepeat(1050), 50u);
  EXPECT_TRUE(signals.TakeDue(1100));
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(signals.TakeDue(1101));
}

// A closing terminal ends the program as SIGTERM does, unless its starter asked it to outlive the
// terminal (nohup); either way the signal's own disposition is back once the object goes.
TEST(TerminationSignalsTest, HangupIsTakenOverUnlessTheStarterIgnoredIt) {
  const auto disposition = [] {
    struct sigaction current {};
    sigaction(SIGHUP, nullptr, &current);
    return current.sa_handler;
  };
  {
    TerminationSignals signals;
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_TRUE(signals.TakeDue(1000));
  }
  EXPECT_EQ(disposition(), SIG_DFL);
  signal(SIGHUP, SIG_IGN);
  {
    TerminationSignals signals;
    EXPECT_EQ(disposition(), SIG_IGN);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_FALSE(signals.TakeDue(1000));
  }
  EXPECT_EQ(disposition(), SIG_IGN);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
}  // namespace platform::x11
