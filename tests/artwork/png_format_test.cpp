// Both pictures are loaded by a decoder that accepts only plain 8-bit RGB, so the stored format
// matters as much as the size.
#include <gtest/gtest.h>

#include <png.h>

#include "png_reader.h"

namespace artwork_test {
namespace {

struct ExpectedFormat {
  const char* name;  // for the test's name
  const char* file;
  uint32_t width;
  uint32_t height;
};

class PngFormatTest : public ::testing::TestWithParam<ExpectedFormat> {};

TEST_P(PngFormatTest, IsNonInterlacedEightBitRgbOfTheExpectedSize) {
  const ExpectedFormat expected = GetParam();
  const DecodedPng png = ReadPng(ArtworkPath(expected.file));
  EXPECT_EQ(png.width, expected.width);
  EXPECT_EQ(png.height, expected.height);
  EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png.bitDepth, 8);
  EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
  EXPECT_EQ(png.pixels.size(), size_t{expected.width} * expected.height * 3);
}

INSTANTIATE_TEST_SUITE_P(
    CommittedArtwork, PngFormatTest,
    ::testing::Values(ExpectedFormat{"Photograph", "elka3.png", 800, 600},
                      ExpectedFormat{"GiftSheet", "Presents36x36.png", 540, 252}),
    [](const ::testing::TestParamInfo<ExpectedFormat>& info) { return info.param.name; });

}  // namespace
}  // namespace artwork_test
