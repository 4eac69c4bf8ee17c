#pragma once
// The program's event queue: first in, first out, bounded, with the merging rules that keep a slow
// consumer from building a backlog of ticks, control actions, moves and sizes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/events/event.h"

namespace platform {

// What the queue needs from the window system: turning pending native messages into events.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  // Blocks until the window system has at least one message for this thread, then delivers every
  // pending message.
  virtual void WaitAndDeliverMessages() = 0;
  // Delivers the messages already pending, never blocking.
  virtual void DeliverPendingMessages() = 0;
};

class EventQueue {
 public:
  static constexpr std::size_t kCapacity = 256;

  // Queues an event, or merges it into a pending one (see the rules in the .cpp); drops it when
  // full.
  void Post(const TEvent& event);

  // Blocks (delivering messages) until an event is pending, makes the oldest current, returns its
  // id.
  int32_t Wait(MessagePump& pump);
  // Never blocks: delivers pending messages once if the queue is empty; returns 0 and clears the
  // current event when still nothing is pending.
  int32_t Poll(MessagePump& pump);

  // Polls and discards until polling finds nothing: drops the pending events and the input the
  // window system holds right now.
  void DropPending(MessagePump& pump);

  const TEvent& Current() const { return current_; }
  std::size_t PendingCount() const { return count_; }

 private:
  static bool Merges(int32_t id);
  TEvent TakeOldest();

  std::array<TEvent, kCapacity> ring_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  TEvent current_{};
};

}  // namespace platform
