#pragma once
// Pixel memory that starts black without being written: large blocks come from the system as
// fresh zero pages, so a buffer that is lent away or painted over whole costs no clearing pass
// and no page it never touches. Where the system offers large pages, a buffer of half a large
// page or more is asked for in them (rounded up to whole ones): a full-screen buffer then takes a
// few page faults on its first frame instead of thousands.
#include <cstddef>
#include <cstdint>

namespace platform::graphics {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // count pixels of 0; empty when count is 0 or the memory cannot be had.
  explicit PixelBuffer(std::size_t count);
  ~PixelBuffer() { Release(); }
  PixelBuffer(PixelBuffer&& other) noexcept { Take(other); }
  PixelBuffer& operator=(PixelBuffer&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  uint32_t* Data() { return pixels_; }
  const uint32_t* Data() const { return pixels_; }
  bool Empty() const { return pixels_ == nullptr; }

 private:
  void Release();
  void Take(PixelBuffer& other) {
    pixels_ = other.pixels_;
    mappedBytes_ = other.mappedBytes_;
    other.pixels_ = nullptr;
    other.mappedBytes_ = 0;
  }

  uint32_t* pixels_ = nullptr;
  // Non-zero when the pixels are a mapping of their own (in large pages), of this many bytes.
  std::size_t mappedBytes_ = 0;
};

}  // namespace platform::graphics
