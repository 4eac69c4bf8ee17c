/*
 * Drives periodic timers with hand-picked millisecond times, so no test waits on a real clock.
 * Fire counts the deadlines passed since the last call and posts an event that carries the running
 * total, which the tests read back through Poll and Current. TimerSet does the same for several
 * timers and reports how soon the next one is due.
 */
#include "platform/timer/periodic_timer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Poll needs a pump; this one delivers nothing, so the queue holds only what Fire posts.
class NoMessages : public MessagePump {
 public:
  void WaitAndDeliverMessages() override {}
  void DeliverPendingMessages() override {}
};

TEST(PeriodicTimer, PeriodIsWholeMillisecondsOfTheRate) {
  EXPECT_EQ(PeriodicTimer(100, 0).PeriodMs(), 10u);
  // 1000 / 60 is 16.67 and is cut to 16, while 1000 / 3000 would be cut to 0 and is raised to 1.
  EXPECT_EQ(PeriodicTimer(60, 0).PeriodMs(), 16u);
  EXPECT_EQ(PeriodicTimer(3000, 0).PeriodMs(), 1u) << "never a zero period";
}

TEST(PeriodicTimer, PostsTheRunningTickCountAtEachDeadline) {
  EventQueue queue;
  NoMessages pump;
  PeriodicTimer timer(100, 1000);
  EXPECT_EQ(timer.Fire(1009, queue), 0u);
  EXPECT_EQ(queue.PendingCount(), 0u);
  EXPECT_EQ(timer.Fire(1010, queue), 1u);
  ASSERT_EQ(queue.Poll(pump), event_id::kTimerTick);
  EXPECT_EQ(queue.Current().source, &timer);
  EXPECT_EQ(queue.Current().data, 1);
  EXPECT_EQ(timer.Fire(1020, queue), 1u);
  queue.Poll(pump);
  EXPECT_EQ(queue.Current().data, 2);
}

TEST(PeriodicTimer, LateTicksAreCountedAndMergeIntoOneWaitingEvent) {
  EventQueue queue;
  NoMessages pump;
  PeriodicTimer timer(100, 0);
  timer.Fire(10, queue);
  EXPECT_EQ(timer.Fire(47, queue), 3u);  // deadlines 20, 30, 40
  // The event from Fire(10) is still unread, so the three late ticks go into it and its data
  // becomes 1 + 3 = 4.
  EXPECT_EQ(queue.PendingCount(), 1u);
  queue.Poll(pump);
  EXPECT_EQ(queue.Current().data, 4);
  // Deadlines stay on the grid of the start time: lateness does not shift them.
  EXPECT_EQ(timer.NextDeadline(), 50u);
}

TEST(PeriodicTimer, CountsAcrossTheWrapOfTheMillisecondCounter) {
  EventQueue queue;
  // The first deadline is 0xFFFFFFF0 + 10 = 0xFFFFFFFA, and 10 more wraps to 4. A plain comparison
  // would put time 3 before 0xFFFFFFFA and miss the tick.
  PeriodicTimer timer(100, 0xFFFFFFF0u);
  EXPECT_EQ(timer.Fire(0xFFFFFFF9u, queue), 0u);
  EXPECT_EQ(timer.Fire(3u, queue), 1u);  // deadline 0xFFFFFFFA passed; the next is at 4
  EXPECT_EQ(timer.Fire(4u, queue), 1u);
  EXPECT_EQ(timer.Ticks(), 2);
}

TEST(TimerSet, NextDeadlineIsTheEarliestAndNeverInThePast) {
  EventQueue queue;
  PeriodicTimer fast(100, 0);
  PeriodicTimer slow(10, 0);
  TimerSet timers;
  timers.Add(&slow);
  timers.Add(&fast);
  EXPECT_EQ(timers.NextDeadline(3), 10u);
  EXPECT_EQ(timers.NextDeadline(25), 25u) << "an overdue timer makes the wait zero";
  // The fast timer passes 10, 20 and so on up to 100, the slow one only 100. Events of different
  // timers do not merge, so two are waiting.
  timers.FireDue(100, queue);
  EXPECT_EQ(fast.Ticks(), 10);
  EXPECT_EQ(slow.Ticks(), 1);
  EXPECT_EQ(queue.PendingCount(), 2u);
}

TEST(TimerSet, ARunningTimerTicksOnlyWhileItExists) {
  EventQueue queue;
  TimerSet timers;
  PeriodicTimer other(10, 0);
  timers.Add(&other);
  {
    // The constructor enters the timer in the set and the end of this block takes it out again,
    // with no call to remove it.
    RunningTimer mode(timers, 100, 0);
    EXPECT_EQ(timers.NextDeadline(0), 10u);
    timers.FireDue(10, queue);
    EXPECT_EQ(mode.Ticks(), 1);
  }
  EXPECT_FALSE(timers.Empty());
  EXPECT_EQ(timers.NextDeadline(0), 100u) << "only the other timer is left";
  timers.FireDue(100, queue);
  EXPECT_EQ(other.Ticks(), 1);
}

}  // namespace
}  // namespace platform
