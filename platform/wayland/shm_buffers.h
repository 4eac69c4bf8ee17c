#pragma once
// An output's frame buffers in one shared-memory pool (a memfd the compositor maps too), XRGB8888
// with rows of exactly the width, so a surface draws straight into them. The compositor's releases
// are tracked by a BufferRing.
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/wayland/logic/buffer_ring.h"

namespace platform::wayland {

class ShmBuffers {
 public:
  // None when the memory cannot be had.
  static std::unique_ptr<ShmBuffers> Create(wl_shm* shm, int width, int height, std::size_t count);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Pixels(std::size_t buffer) const;
  wl_buffer* Buffer(std::size_t buffer) const { return buffers_[buffer]; }
  BufferRing& Ring() { return ring_; }

 private:
  ShmBuffers(int width, int height, std::size_t count);
  static const wl_buffer_listener kBufferListener;
  // Which of the set a released buffer is: the listener's data, one per buffer.
  struct Release {
    BufferRing* ring;
    std::size_t index;
  };

  int width_;
  int height_;
  std::size_t bufferBytes_;
  void* memory_ = nullptr;
  std::size_t mappedBytes_ = 0;
  BufferRing ring_;
  std::vector<Release> releases_;
  std::vector<wl_buffer*> buffers_;
};

}  // namespace platform::wayland
