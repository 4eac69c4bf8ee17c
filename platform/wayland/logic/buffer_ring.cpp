#include "platform/wayland/logic/buffer_ring.h"

#include <utility>

namespace platform::wayland {

namespace {
// A frame's damage is hundreds of small footprints: a buffer's stale rectangles are kept as they
// are, so bringing it up to date copies only what changed. Only a buffer the compositor held for
// many frames gathers more than this many; they are then folded into bands of rows, which covers
// the same pixels with a little more and keeps each list short.
constexpr std::size_t kMostStaleRects = 4096;
constexpr int kFoldBandRows = 8;

// Overlapping rectangles count twice, so this is an estimate of the copying, not an exact pixel
// count.
long long Area(const std::vector<graphics::PixelRect>& rects) {
  long long area = 0;
  for (const graphics::PixelRect& rect : rects) {
    area += static_cast<long long>(rect.w) * rect.h;
  }
  return area;
}
}  // namespace

BufferRing::BufferRing(std::size_t count, int width, int height)
    : whole_{0, 0, width, height}, busy_(count, false), stale_(count) {}

std::optional<std::size_t> BufferRing::NextFree() const {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < busy_.size(); ++i) {
    // The strict comparison keeps the lowest index on a tie, so buffer 0 comes first when all are
    // fresh.
    if (!busy_[i] && (!best || Area(stale_[i]) < Area(stale_[*best]))) {
      best = i;
    }
  }
  return best;
}

void BufferRing::Committed(std::size_t buffer, const std::vector<graphics::PixelRect>& damage) {
  busy_[buffer] = true;
  // This buffer now holds the newest frame. The others keep their older rectangles too, since a
  // buffer may miss several frames.
  stale_[buffer].clear();
  for (std::size_t other = 0; other < stale_.size(); ++other) {
    if (other == buffer) {
      continue;
    }
    for (const graphics::PixelRect& rect : damage) {
      AddStale(other, rect);
    }
  }
}

void BufferRing::AddStale(std::size_t buffer, const graphics::PixelRect& rect) {
  const graphics::PixelRect clipped = graphics::Intersection(rect, whole_);
  if (graphics::IsEmpty(clipped)) {
    return;
  }
  std::vector<graphics::PixelRect>& stale = stale_[buffer];
  stale.push_back(clipped);
  if (stale.size() > kMostStaleRects) {
    std::vector<graphics::PixelRect> folded;
    graphics::BandedCover(stale, kFoldBandRows, whole_.h, folded);
    stale = std::move(folded);
  }
}

}  // namespace platform::wayland
