// Writing frames as PNG files and reading them back.
#include "platform/graphics/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/graphics/png_decoder.h"

namespace platform::graphics {
namespace {

// Prefixed because the temporary directory may be shared with other programs.
std::string TempPath(const std::string& name) {
  return testing::TempDir() + "glimmerfall_" + name;
}

TEST(PngWriter, WritesPixelsThatReadBackUnchanged) {
  const int width = 5, height = 3;
  std::vector<uint32_t> pixels;
  for (int k = 0; k < width * height; ++k) {
    // The largest product, 14 * 0x0B1F37, still fits in 24 bits, so all fifteen pixels differ and
    // their top byte is zero.
    pixels.push_back(static_cast<uint32_t>(k * 0x0B1F37) & 0xFFFFFF);
  }
  const std::string path = TempPath("roundtrip.png");
  ASSERT_TRUE(WritePng(path, pixels.data(), width, height));
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                   std::istreambuf_iterator<char>());
  // The contents are already in bytes, so the file can go before a check ends the test.
  std::remove(path.c_str());
  const auto picture = DecodePng(bytes.data(), bytes.size());
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, width);
  EXPECT_EQ(picture->height, height);
  EXPECT_FALSE(picture->hasAlpha);
  for (int k = 0; k < width * height; ++k) {
    // Pixels go in with a zero top byte and come back opaque: 0x0B1F37 reads as 0xFF0B1F37.
    EXPECT_EQ(picture->texels[k], 0xFF000000u | pixels[k]) << "pixel " << k;
  }
}

// Each call breaks one condition: a missing directory, a width of zero, null pixels.
TEST(PngWriter, FailsWithoutAWritablePathOrPixels) {
  const uint32_t pixel = 0;
  EXPECT_FALSE(WritePng(TempPath("no_such_dir/x.png"), &pixel, 1, 1));
  EXPECT_FALSE(WritePng(TempPath("empty.png"), &pixel, 0, 1));
  EXPECT_FALSE(WritePng(TempPath("null.png"), nullptr, 1, 1));
}

}  // namespace
}  // namespace platform::graphics
