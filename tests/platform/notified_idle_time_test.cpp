#include "platform/idle/notified_idle_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/idle/idle_policy.h"

namespace platform {
namespace {

constexpr uint64_t kDelayMs = 3000;

struct Notification {
  uint64_t atMs;
  bool idle;
};

// What a compositor tells a notification with the delay as its timeout, armed at 0: "idle" once
// the delay passes without input, "active" at the first input after that.
std::vector<Notification> Told(const std::vector<uint64_t>& inputs, uint64_t untilMs) {
  std::vector<Notification> told;
  uint64_t lastActivity = 0;
  for (uint64_t input : inputs) {
    if (input - lastActivity >= kDelayMs) {
      told.push_back({lastActivity + kDelayMs, true});
      told.push_back({input, false});
    }
    lastActivity = input;
  }
  if (lastActivity + kDelayMs < untilMs) {
    told.push_back({lastActivity + kDelayMs, true});
  }
  return told;
}

// The watcher from fromMs: it decides at its wake-ups and at every notification, each delivered
// lagMs after the compositor sent it. The moment the run starts; none by untilMs.
std::optional<uint64_t> StartAfter(IdlePolicy& policy, NotifiedIdleTime& idle,
                                   const std::vector<Notification>& told, uint64_t fromMs,
                                   uint64_t lagMs, uint64_t untilMs) {
  uint64_t now = fromMs;
  auto next = std::find_if(told.begin(), told.end(),
                           [&](const Notification& n) { return n.atMs + lagMs >= fromMs; });
  for (;;) {
    const IdlePolicy::Step step = policy.Decide(now, idle.IdleMs(now), [] { return false; });
    if (step.start) {
      return now;
    }
    const uint64_t wake = now + step.waitMs;
    if (next != told.end() && next->atMs + lagMs <= wake) {
      now = next->atMs + lagMs;
      idle.Changed(next->idle, now);
      ++next;
    } else {
      now = wake;
    }
    if (now > untilMs) {
      return std::nullopt;
    }
  }
}

TEST(NotifiedIdleTime, IsTheTimeoutPlusTheTimeSinceIdleWasTold) {
  NotifiedIdleTime idle(kDelayMs);
  EXPECT_EQ(idle.IdleMs(500), 0u);
  idle.Changed(true, 3000);
  EXPECT_EQ(idle.IdleMs(3000), kDelayMs);
  idle.Changed(true, 4000);  // told twice: the first still counts
  EXPECT_EQ(idle.IdleMs(5000), kDelayMs + 2000);
  idle.Changed(false, 6000);
  EXPECT_EQ(idle.IdleMs(9000), 0u);
}

TEST(NotifiedIdleTime, TheWatcherStartsWhenTheCompositorSaysIdle) {
  const struct {
    const char* what;
    std::vector<uint64_t> inputs;
    uint64_t startMs;
  } cases[] = {
      {"no input", {}, 3000},
      {"one input", {1000}, 4000},
      {"input every second until 10 s",
       {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000},
       13000},
      {"a pause shorter than the delay", {1000, 3500, 6400}, 9400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IdlePolicy policy(kDelayMs);
    NotifiedIdleTime idle(kDelayMs);
    EXPECT_EQ(StartAfter(policy, idle, Told(c.inputs, 100000), 0, 0, 100000), c.startMs);
  }
}

// The key that ends a run makes the compositor tell "active", whether the watcher reads that
// before or after it sees the run end; the next run comes a delay after that key, never at once.
TEST(NotifiedIdleTime, AfterARunEndedByAKeyTheNextStartsADelayAfterIt) {
  for (uint64_t lagMs : {0, 10, 50}) {
    SCOPED_TRACE(lagMs);
    IdlePolicy policy(kDelayMs);
    NotifiedIdleTime idle(kDelayMs);
    const std::vector<Notification> told = Told({20000}, 100000);
    ASSERT_EQ(StartAfter(policy, idle, told, 0, lagMs, 100000), 3000 + lagMs);
    const uint64_t endedMs = 20000 + 20;
    policy.RunEnded(endedMs);
    const std::optional<uint64_t> next = StartAfter(policy, idle, told, endedMs, lagMs, 100000);
    ASSERT_TRUE(next);
    EXPECT_GE(*next, 23000u);
    EXPECT_LE(*next, 23000 + lagMs + 20);
  }
}

// A run that ends without input (refused at once, or ended from outside) leaves the session idle:
// the watcher trusts that and starts again a whole delay later.
TEST(NotifiedIdleTime, AfterARunEndedWithoutInputTheNextStartsADelayLater) {
  IdlePolicy policy(kDelayMs);
  NotifiedIdleTime idle(kDelayMs);
  const std::vector<Notification> told = Told({}, 100000);
  ASSERT_EQ(StartAfter(policy, idle, told, 0, 0, 100000), 3000u);
  policy.RunEnded(3000);
  EXPECT_EQ(StartAfter(policy, idle, told, 3000, 0, 100000), 6000u);
}

}  // namespace
}  // namespace platform
