#pragma once
// Pixel memory that starts black without being written: large blocks come from the system as
// fresh zero pages, so a buffer that is lent away or painted over whole costs no clearing pass
// and no page it never touches.
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform::graphics {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // count pixels of 0; empty when count is 0 or the memory cannot be had.
  explicit PixelBuffer(std::size_t count)
      : pixels_(count > 0 ? static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)))
                          : nullptr) {}

  uint32_t* Data() { return pixels_.get(); }
  const uint32_t* Data() const { return pixels_.get(); }
  bool Empty() const { return pixels_ == nullptr; }

 private:
  struct Free {
    void operator()(uint32_t* pixels) const { std::free(pixels); }
  };
  std::unique_ptr<uint32_t, Free> pixels_;
};

}  // namespace platform::graphics
