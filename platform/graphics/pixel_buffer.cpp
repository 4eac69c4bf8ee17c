#include "platform/graphics/pixel_buffer.h"

#include <cstdint>
#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform::graphics {
namespace {

#ifdef __linux__
constexpr std::size_t kLargePage = std::size_t{2} << 20;

// bytes (whole large pages) in a mapping that starts on a large-page boundary, marked for
// large pages; nothing when the mapping cannot be had. The kernel zero-fills it as it is touched.
void* MapInLargePages(std::size_t bytes) {
  const std::size_t slack = kLargePage;
  void* mapped =
      mmap(nullptr, bytes + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) {
    return nullptr;
  }
  // The slack before the boundary and after the end goes back at once.
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(std::uintptr_t{kLargePage} - 1);
  if (aligned > start) {
    munmap(mapped, aligned - start);
  }
  const std::size_t tail = start + bytes + slack - (aligned + bytes);
  if (tail > 0) {
    munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  }
  void* pixels = reinterpret_cast<void*>(aligned);
  madvise(pixels, bytes, MADV_HUGEPAGE);  // only a hint: small pages where it is not taken
  return pixels;
}
#endif

}  // namespace

PixelBuffer::PixelBuffer(std::size_t count) {
  if (count == 0) {
    return;
  }
#ifdef __linux__
  // calloc below refuses a count whose size overflows; so does this test.
  if (count >= kLargePage / 2 / sizeof(uint32_t) &&
      count <= SIZE_MAX / sizeof(uint32_t) - kLargePage) {
    const std::size_t bytes = (count * sizeof(uint32_t) + kLargePage - 1) & ~(kLargePage - 1);
    pixels_ = static_cast<uint32_t*>(MapInLargePages(bytes));
    if (pixels_ != nullptr) {
      mappedBytes_ = bytes;
      return;
    }
  }
#endif
  pixels_ = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
}

void PixelBuffer::Release() {
#ifdef __linux__
  if (mappedBytes_ != 0) {
    munmap(pixels_, mappedBytes_);
    pixels_ = nullptr;
    mappedBytes_ = 0;
    return;
  }
#endif
  std::free(pixels_);
  pixels_ = nullptr;
}

}  // namespace platform::graphics
