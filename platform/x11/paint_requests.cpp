/*
 * Collects canvases waiting for a paint, each once, and turns them into queued events.
 */
#include "platform/x11/paint_requests.h"

#include <algorithm>

namespace platform::x11 {

void PaintRequests::Request(const EventSource& canvas) {
  if (std::find(pending_.begin(), pending_.end(), &canvas) == pending_.end()) {
    pending_.push_back(&canvas);
  }
}

// The list and the posted events hold bare pointers, so a canvas must be forgotten before it goes
// away.
void PaintRequests::Forget(const EventSource& canvas) {
  pending_.erase(std::remove(pending_.begin(), pending_.end(), &canvas), pending_.end());
}

void PaintRequests::PostAll(EventQueue& queue) {
  for (const EventSource* canvas : pending_) {
    TEvent paint;
    paint.id = event_id::kCanvasPaint;
    paint.source = canvas;
    queue.Post(paint);
  }
  pending_.clear();
}

}  // namespace platform::x11
