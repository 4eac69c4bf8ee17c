// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "platform/x11/pixel_format.h"

namespace platform::x11 {
namespace {

// Fills in only the class and the masks and leaves the rest zero. A Visual does not carry the
// stored pixel size, so the tests hand that to PixelFormat::Of separately.
Visual TrueColorVisual(unsigned long red, unsigned long green, unsigned long blue) {
  Visual visual{};
  visual.c_class = TrueColor;
  visual.red_mask = red;
  visual.green_mask = green;
  visual.blue_mask = blue;
  return visual;
}

// Worked cases: for 565 orange, 0xFF >> 3 is 0x1F, 0x80 >> 2 is 0x20 and 0x40 >> 3 is 0x08. For
// the 30-bit colour, 0x80 becomes 0x80 << 2 | 0x80 >> 6 = 0x202, and 0x01 becomes 0x004.
TEST(PixelFormatTest, ConvertsSurfacePixelsIntoEachVisual) {
  const struct {
    const char* name;
    Visual visual;
    int bitsPerPixel;
    uint32_t pixel;     // 0x00RRGGBB
    uint32_t expected;  // as stored
  } cases[] = {
      // 5-6-5: the high bits of each channel.
      {"565 white", TrueColorVisual(0xF800, 0x07E0, 0x001F), 16, 0xFFFFFF, 0xFFFF},
      {"565 orange", TrueColorVisual(0xF800, 0x07E0, 0x001F), 16, 0xFF8040,
       0x1Fu << 11 | 0x20u << 5 | 0x08u},
      {"565 low bits dropped", TrueColorVisual(0xF800, 0x07E0, 0x001F), 16, 0x070307, 0x0000},
      // 10-10-10: each channel widened with its own high bits repeated below it.
      {"30-bit white", TrueColorVisual(0x3FF00000, 0xFFC00, 0x3FF), 32, 0xFFFFFF, 0x3FFFFFFF},
      {"30-bit colour", TrueColorVisual(0x3FF00000, 0xFFC00, 0x3FF), 32, 0x80FF01,
       0x202u << 20 | 0x3FFu << 10 | 0x004u},
      // Blue first: the channels swap places.
      {"BGR", TrueColorVisual(0xFF, 0xFF00, 0xFF0000), 32, 0x123456, 0x563412},
      {"XRGB as it is", TrueColorVisual(0xFF0000, 0xFF00, 0xFF), 32, 0x123456, 0x123456},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PixelFormat> format = PixelFormat::Of(&c.visual, c.bitsPerPixel);
    ASSERT_TRUE(format.has_value());
    // Two pixels show that the row advances by one stored pixel at a time. The targets start at 1,
    // so an entry left unwritten fails even where 0 is expected.
    const uint32_t from[2] = {0, c.pixel};
    if (c.bitsPerPixel == 16) {
      uint16_t to[2] = {1, 1};
      format->ConvertRow(from, 2, to);
      EXPECT_EQ(to[0], 0u);
      EXPECT_EQ(to[1], c.expected);
    } else {
      uint32_t to[2] = {1, 1};
      format->ConvertRow(from, 2, to);
      EXPECT_EQ(to[0], 0u);
      EXPECT_EQ(to[1], c.expected);
    }
  }
}

// The 565 visual differs in size and masks, BGR in nothing but the order of its channels, so a
// 32-bit size alone is not enough.
TEST(PixelFormatTest, OnlyXrgbInThirtyTwoBitsTakesSurfacePixelsAsTheyAre) {
  const Visual xrgb = TrueColorVisual(0xFF0000, 0xFF00, 0xFF);
  const Visual rgb565 = TrueColorVisual(0xF800, 0x07E0, 0x001F);
  const Visual bgr = TrueColorVisual(0xFF, 0xFF00, 0xFF0000);
  EXPECT_TRUE(PixelFormat::Of(&xrgb, 32)->HoldsSurfacePixels());
  EXPECT_FALSE(PixelFormat::Of(&rgb565, 16)->HoldsSurfacePixels());
  EXPECT_FALSE(PixelFormat::Of(&bgr, 32)->HoldsSurfacePixels());
}

// The palette visual keeps good masks, so its class alone must get it refused. The red mask of
// split, 0xF0F000, is two separate runs of bits, and noBlue has an empty channel. The last two
// checks keep a good visual and vary the pixel size.
TEST(PixelFormatTest, RefusesWhatItCannotWrite) {
  Visual palette = TrueColorVisual(0xFF0000, 0xFF00, 0xFF);
  palette.c_class = PseudoColor;
  const Visual split = TrueColorVisual(0xF0F000, 0xFF00, 0xFF);
  const Visual noBlue = TrueColorVisual(0xFF0000, 0xFF00, 0);
  const Visual xrgb = TrueColorVisual(0xFF0000, 0xFF00, 0xFF);
  EXPECT_FALSE(PixelFormat::Of(&palette, 32));
  EXPECT_FALSE(PixelFormat::Of(&split, 32));
  EXPECT_FALSE(PixelFormat::Of(&noBlue, 32));
  EXPECT_FALSE(PixelFormat::Of(&xrgb, 24));
  EXPECT_FALSE(PixelFormat::Of(&xrgb, 8));
}

}  // namespace
}  // namespace platform::x11
