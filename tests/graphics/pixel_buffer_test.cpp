#include "platform/graphics/pixel_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace platform::graphics {
namespace {

// Small buffers come from the heap, full-screen ones from a mapping of their own: both start
// black, can be written to the last pixel and move without copying.
TEST(PixelBuffer, StartsBlackWhateverItsSizeAndMovesItsMemory) {
  for (const std::size_t count : {std::size_t{1}, std::size_t{100} * 100, std::size_t{262144},
                                  std::size_t{1920} * 1080, std::size_t{7680} * 4320 + 1}) {
    PixelBuffer buffer(count);
    ASSERT_FALSE(buffer.Empty()) << count;
    uint32_t* pixels = buffer.Data();
    EXPECT_TRUE(std::all_of(pixels, pixels + count, [](uint32_t pixel) { return pixel == 0; }))
        << count;
    pixels[count - 1] = 0xFFFFFF;

    PixelBuffer moved(std::move(buffer));
    EXPECT_TRUE(buffer.Empty());  // NOLINT(bugprone-use-after-move): the move empties it
    EXPECT_EQ(moved.Data(), pixels);
    PixelBuffer assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.Data()[count - 1], 0xFFFFFFu);
  }
  EXPECT_TRUE(PixelBuffer(0).Empty());
}

}  // namespace
}  // namespace platform::graphics
