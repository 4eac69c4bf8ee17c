#include "platform/events/event_queue.h"

namespace platform {

// Ticks, control actions, moves and sizes carry a latest value; only the newest one matters, so a
// pending one of the same id and source takes the newcomer's values and keeps its place.
bool EventQueue::Merges(int32_t id) {
  return id == event_id::kTimerTick || id == event_id::kControlAction ||
         id == event_id::kWindowMove || id == event_id::kWindowSize;
}

void EventQueue::Post(const TEvent& event) {
  if (Merges(event.id)) {
    for (std::size_t i = 0; i < count_; ++i) {
      TEvent& pending = ring_[(head_ + i) % kCapacity];
      if (pending.id == event.id && pending.source == event.source) {
        pending.data = event.data;
        pending.mods = event.mods;
        pending.x = event.x;
        pending.y = event.y;
        pending.extra = event.extra;
        return;
      }
    }
  }
  if (count_ == kCapacity) {
    return;
  }
  ring_[(head_ + count_) % kCapacity] = event;
  ++count_;
}

TEvent EventQueue::TakeOldest() {
  TEvent event = ring_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return event;
}

int32_t EventQueue::Wait(MessagePump& pump) {
  while (count_ == 0) {
    pump.WaitAndDeliverMessages();
  }
  current_ = TakeOldest();
  return current_.id;
}

int32_t EventQueue::Poll(MessagePump& pump) {
  if (count_ == 0) {
    pump.DeliverPendingMessages();
  }
  current_ = count_ == 0 ? TEvent{} : TakeOldest();
  return current_.id;
}

void EventQueue::DropPending(MessagePump& pump) {
  while (Poll(pump) != event_id::kNone) {
  }
}

}  // namespace platform
