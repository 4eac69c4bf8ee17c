/*
 * Checks when an idle policy lets a run start, by playing whole sessions on a plain millisecond
 * counter. Session says how long there has been no input and whether something blocks a start at a
 * given moment. RunUntilStart asks Decide, jumps ahead by the wait it is told, and repeats until
 * the policy says to start. The block question is passed as a callback, so a test can count how
 * often the policy needs it. After a run, RunEnded gives the policy the time it ended before
 * Decide is asked again.
 */
#include "platform/idle/idle_policy.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr uint64_t kDelayMs = 3000;

// A session on a virtual clock: input at given moments, blocks over given spans.
struct Session {
  std::vector<uint64_t> inputs;
  std::vector<std::pair<uint64_t, uint64_t>> blocks;  // [from, to)

  uint64_t IdleAt(uint64_t now) const {
    uint64_t last = 0;
    // The last input not after now wins, so inputs must be listed in ascending order. Without one,
    // the session counts as idle since 0.
    for (uint64_t input : inputs) {
      if (input <= now) {
        last = input;
      }
    }
    return now - last;
  }
  bool BlockedAt(uint64_t now) const {
    for (const auto& [from, to] : blocks) {
      if (now >= from && now < to) {
        return true;
      }
    }
    return false;
  }
};

struct Outcome {
  uint64_t startMs;
  int decisions;
  int blockQuestions;
};

// The watcher's loop from `fromMs`: decide, wait as told, until the run starts.
Outcome RunUntilStart(IdlePolicy& policy, const Session& session, uint64_t fromMs) {
  Outcome outcome{fromMs, 0, 0};
  // The limit ends a simulation in which the policy never starts, which is then reported as a
  // failure.
  for (uint64_t now = fromMs; now < 1'000'000;) {
    ++outcome.decisions;
    const IdlePolicy::Step step = policy.Decide(now, session.IdleAt(now), [&] {
      ++outcome.blockQuestions;
      return session.BlockedAt(now);
    });
    if (step.start) {
      outcome.startMs = now;
      return outcome;
    }
    // A wait of zero would put the question again for the same moment, and time would stand still.
    EXPECT_GT(step.waitMs, 0u);
    now += step.waitMs;
  }
  ADD_FAILURE() << "never started";
  return outcome;
}

TEST(IdlePolicy, StartsWhenTheSessionHasBeenQuietForTheDelay) {
  // A block in force when the start falls due makes the delay count anew from its end: lifted at
  // 8000, the start comes at 8000 + 3000 = 11000. A block that begins after the due time changes
  // nothing.
  const struct {
    const char* what;
    Session session;
    uint64_t startMs;
  } cases[] = {
      {"no input", {}, 3000},
      {"one input", {{1000}, {}}, 4000},
      {"input every half second until 10 s",
       {{500,  1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000,
         5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000},
        {}},
       13000},
      {"blocked before it is due, lifted later", {{}, {{2000, 8000}}}, 11000},
      {"blocked, then input after the block", {{9000}, {{2000, 8000}}}, 12000},
      {"blocked, with input during the block", {{5000}, {{2000, 9000}}}, 12000},
      {"blocked long after it is due", {{}, {{6000, 7000}}}, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IdlePolicy policy(kDelayMs);
    EXPECT_EQ(RunUntilStart(policy, c.session, 0).startMs, c.startMs);
  }
}

TEST(IdlePolicy, AnActiveSessionCostsOneWakePerDelayAndNoBlockQuestions) {
  Session busy;
  for (uint64_t t = 100; t <= 60000; t += 100) {
    busy.inputs.push_back(t);
  }
  IdlePolicy policy(kDelayMs);
  const Outcome outcome = RunUntilStart(policy, busy, 0);
  EXPECT_EQ(outcome.startMs, 63000u);
  // With input every 100 ms, each wake finds the session active and waits a whole delay: decisions
  // at 0, 3000 and so on up to 63000 make 22, which is 60000 / 3000 + 2.
  EXPECT_LE(outcome.decisions, 60000 / 3000 + 2);
  EXPECT_EQ(outcome.blockQuestions, 1);  // the one at the start
}

TEST(IdlePolicy, AfterARunItWaitsAWholeDelayEvenWithoutNewInput) {
  IdlePolicy policy(kDelayMs);
  const Session quiet;
  ASSERT_EQ(RunUntilStart(policy, quiet, 0).startMs, 3000u);
  // The run was refused at once (another saver holds the screen): no restart in a tight loop.
  policy.RunEnded(3000);
  // The session has been idle for 3000 ms already, which alone would allow a start at once; the
  // end of the run holds it back for another whole delay.
  EXPECT_EQ(RunUntilStart(policy, quiet, 3000).startMs, 6000u);
  // A key ended the run at 20 s.
  policy.RunEnded(20000);
  const Session keyed{{20000}, {}};
  EXPECT_EQ(RunUntilStart(policy, keyed, 20000).startMs, 23000u);
}

TEST(IdlePolicy, ABlockedDueStartIsAskedAgainEverySecond) {
  IdlePolicy policy(kDelayMs);
  const Session inhibited{{}, {{0, 10'000'000}}};
  uint64_t now = 0;
  // The first decision, at 0, is not due and waits the 3000 ms delay. The other four are due but
  // blocked, and each waits one retry interval, which gives the sum expected below.
  for (int i = 0; i < 5; ++i) {
    const IdlePolicy::Step step = policy.Decide(now, now, [&] { return inhibited.BlockedAt(now); });
    ASSERT_FALSE(step.start);
    now += step.waitMs;
  }
  EXPECT_EQ(now, 3000 + 4 * IdlePolicy::kBlockedRetryMs);
}

}  // namespace
}  // namespace platform
