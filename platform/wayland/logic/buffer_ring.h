#pragma once
// The buffers one output's scene alternates between, as far as the compositor's use of them goes:
// which ones it has released (only those may be drawn into), and, for each, where its pixels differ
// from the newest frame. The scene draws straight into a buffer, so a released buffer must first
// be brought up to the newest frame by copying those rectangles, and then takes only the new
// frame's damage.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/graphics/pixel_rect.h"

namespace platform::wayland {

class BufferRing {
 public:
  // count buffers of the given pixel size, all alike (black, as fresh shared memory is) and
  // released.
  BufferRing(std::size_t count, int width, int height);

  // A released buffer to draw the next frame into, the one behind the newest frame by the least;
  // none while the compositor holds them all.
  std::optional<std::size_t> NextFree() const;
  // Where the buffer's pixels differ from the newest frame.
  const std::vector<graphics::PixelRect>& Stale(std::size_t buffer) const { return stale_[buffer]; }
  // The buffer was brought up to date, took a frame that changed damage, and went to the
  // compositor, which holds it until it releases it.
  void Committed(std::size_t buffer, const std::vector<graphics::PixelRect>& damage);
  void Released(std::size_t buffer) { busy_[buffer] = false; }
  bool Busy(std::size_t buffer) const { return busy_[buffer]; }

 private:
  void AddStale(std::size_t buffer, const graphics::PixelRect& rect);

  graphics::PixelRect whole_;
  std::vector<bool> busy_;
  std::vector<std::vector<graphics::PixelRect>> stale_;
};

}  // namespace platform::wayland
