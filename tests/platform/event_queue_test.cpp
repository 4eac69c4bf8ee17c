/*
 * Checks the order, the limit and the merging of an event queue, and how it asks a message pump
 * for more. Poll and Wait turn to the pump when no event is pending: Poll asks once and may come
 * back with kNone, while Wait asks again until something has arrived. ScriptedPump counts these
 * calls and lets a test post events from inside a chosen one. Both return the id of the event
 * taken, whose other fields are then read through Current.
 */
#include "platform/events/event_queue.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

// A pump whose deliveries are scripted per call, counting how often it was asked.
class ScriptedPump : public MessagePump {
 public:
  explicit ScriptedPump(EventQueue& queue) : queue_(queue) {}
  // Delivers nothing by default. Wait on an empty queue would go on asking such a pump, so a test
  // that waits with nothing posted must set its own.
  std::function<void(EventQueue&, int call)> onDeliver = [](EventQueue&, int) {};
  int waits = 0;
  int polls = 0;

  // The count is raised before the call, so onDeliver sees 1 the first time. Waits and polls are
  // counted apart.
  void WaitAndDeliverMessages() override { onDeliver(queue_, ++waits); }
  void DeliverPendingMessages() override { onDeliver(queue_, ++polls); }

 private:
  // Held by reference, so the queue must outlive the pump; the tests declare it first.
  EventQueue& queue_;
};

TEvent Event(int32_t id, const EventSource* source = nullptr, int32_t data = 0) {
  TEvent e;
  e.id = id;
  e.source = source;
  e.data = data;
  return e;
}

TEST(EventQueue, TakesEventsFirstInFirstOut) {
  EventQueue queue;
  ScriptedPump pump(queue);
  queue.Post(Event(event_id::kKeyDown, nullptr, 1));
  queue.Post(Event(event_id::kMouseMove, nullptr, 2));
  queue.Post(Event(event_id::kKeyDown, nullptr, 3));
  EXPECT_EQ(queue.Poll(pump), event_id::kKeyDown);
  EXPECT_EQ(queue.Current().data, 1);
  EXPECT_EQ(queue.Poll(pump), event_id::kMouseMove);
  EXPECT_EQ(queue.Poll(pump), event_id::kKeyDown);
  EXPECT_EQ(queue.Current().data, 3);
  EXPECT_EQ(pump.polls, 0) << "messages are delivered only when the queue is empty";
}

TEST(EventQueue, DropsArrivalsBeyond256Pending) {
  EventQueue queue;
  ScriptedPump pump(queue);
  for (int i = 0; i < 300; ++i) {
    queue.Post(Event(event_id::kKeyDown, nullptr, i));
  }
  EXPECT_EQ(queue.PendingCount(), 256u);
  // Data 0 to 255 come out in order, so the 44 dropped events are the latest, 256 to 299, and
  // nothing already waiting was pushed out.
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(queue.Poll(pump), event_id::kKeyDown);
    ASSERT_EQ(queue.Current().data, i);
  }
  // A slot freed by taking an event takes a new arrival again.
  queue.Post(Event(event_id::kKeyUp));
  EXPECT_EQ(queue.Poll(pump), event_id::kKeyUp);
}

TEST(EventQueue, MergesOnlyLatestValueEventsOfTheSameSource) {
  // These two serve as identities: events carry their addresses, and merging compares those.
  const EventSource a;
  const EventSource b;
  struct Case {
    int32_t id;
    const EventSource* secondSource;
    bool merges;
  };
  const Case cases[] = {
      {event_id::kTimerTick, &a, true},  {event_id::kControlAction, &a, true},
      {event_id::kWindowMove, &a, true}, {event_id::kWindowSize, &a, true},
      {event_id::kTimerTick, &b, false}, {event_id::kKeyDown, &a, false},
      {event_id::kMouseMove, &a, false}, {event_id::kCanvasPaint, &a, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EventQueue queue;
    ScriptedPump pump(queue);
    queue.Post(Event(c.id, &a, 1));
    // Lies between the two events, so a merge has to reach past an unrelated one and not just look
    // at the last in the queue.
    queue.Post(Event(event_id::kKeyUp, nullptr, 7));
    TEvent later = Event(c.id, c.secondSource, 2);
    // Differs from the first event in data, x and mods, to show that a merge takes over the later
    // values and not just the data.
    later.x = 5;
    later.mods = 4;
    queue.Post(later);
    if (c.merges) {
      ASSERT_EQ(queue.PendingCount(), 2u);
      EXPECT_EQ(queue.Poll(pump), c.id) << "the merged event keeps its place";
      EXPECT_EQ(queue.Current().data, 2);
      EXPECT_EQ(queue.Current().x, 5);
      EXPECT_EQ(queue.Current().mods, 4);
      EXPECT_EQ(queue.Poll(pump), event_id::kKeyUp);
    } else {
      EXPECT_EQ(queue.PendingCount(), 3u);
    }
  }
}

TEST(EventQueue, MergesEvenWhenTheQueueIsFull) {
  const EventSource timer;
  EventQueue queue;
  queue.Post(Event(event_id::kTimerTick, &timer, 1));
  // The tick and the first 255 keys fill the 256 slots and the other 45 keys are dropped. The
  // second tick still gets in, as it replaces the waiting one and needs no slot.
  for (int i = 0; i < 300; ++i) {
    queue.Post(Event(event_id::kKeyDown));
  }
  queue.Post(Event(event_id::kTimerTick, &timer, 9));
  ScriptedPump pump(queue);
  EXPECT_EQ(queue.Poll(pump), event_id::kTimerTick);
  EXPECT_EQ(queue.Current().data, 9);
}

TEST(EventQueue, PollDeliversOnceWhenEmptyAndReportsNothingPending) {
  EventQueue queue;
  ScriptedPump pump(queue);
  queue.Post(Event(event_id::kKeyDown, nullptr, 3));
  // Takes the key without asking the pump, so the single poll counted below belongs to the next
  // call. Its data of 3 would show up there if Current were not cleared.
  queue.Poll(pump);
  EXPECT_EQ(queue.Poll(pump), event_id::kNone);
  EXPECT_EQ(pump.polls, 1);
  EXPECT_EQ(queue.Current().id, event_id::kNone);
  EXPECT_EQ(queue.Current().data, 0) << "nothing pending leaves an empty current event";

  pump.onDeliver = [](EventQueue& q, int) { q.Post(Event(event_id::kMouseDown, nullptr, 1)); };
  EXPECT_EQ(queue.Poll(pump), event_id::kMouseDown) << "messages delivered by the poll count";
  EXPECT_EQ(pump.polls, 2);
}

TEST(EventQueue, WaitDeliversUntilAnEventIsPending) {
  EventQueue queue;
  ScriptedPump pump(queue);
  pump.onDeliver = [](EventQueue& q, int call) {
    // The first two deliveries bring nothing, so Wait must ask a third time before it can return.
    if (call == 3) {
      q.Post(Event(event_id::kWindowClose));
    }
  };
  EXPECT_EQ(queue.Wait(pump), event_id::kWindowClose);
  EXPECT_EQ(pump.waits, 3);
  EXPECT_EQ(pump.polls, 0);
}

}  // namespace
}  // namespace platform
