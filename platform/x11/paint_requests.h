#pragma once
// Redraw requests of canvases, held until the message wait finds nothing else to deliver; then
// each canvas asked for gets one paint, however often it asked.
#include <vector>

#include "platform/events/event_queue.h"

namespace platform::x11 {

class PaintRequests {
 public:
  void Request(const EventSource& canvas);
  void Forget(const EventSource& canvas);
  // Posts canvas paint (8194) for every canvas asked for, in the order first asked, and clears.
  void PostAll(EventQueue& queue);

 private:
  std::vector<const EventSource*> pending_;
};

}  // namespace platform::x11
