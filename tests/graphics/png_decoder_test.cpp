// Decoding of the stored PNG formats into 8-bit ARGB, and refusal of anything broken or too big.
#include "platform/graphics/png_decoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "tests/graphics/png_fixtures.h"

namespace platform::graphics {
namespace {

using graphics_test::EncodePng;
using graphics_test::HeaderOnlyPng;
using graphics_test::PngRecipe;

// One stored format: the recipe goes through EncodePng, while hasAlpha and texels hold what
// DecodePng must return for it.
struct DecodeCase {
  std::string name;
  PngRecipe recipe;
  bool hasAlpha;
  std::vector<uint32_t> texels;
};

// Interlacing, palette, transparency and gamma keep their defaults, so a case that needs them sets
// them on the result.
PngRecipe Recipe(int width, int height, int bitDepth, int colorType, std::vector<uint8_t> rows) {
  PngRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.bitDepth = bitDepth;
  recipe.colorType = colorType;
  recipe.rows = std::move(rows);
  return recipe;
}

// Expected texels are written out by hand rather than computed from the rows, except in the
// interlaced case, which builds both together.
std::vector<DecodeCase> DecodeCases() {
  std::vector<DecodeCase> cases;
  cases.push_back({"rgb8",
                   Recipe(2, 1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30, 200, 100, 0}),
                   false,
                   {0xFF0A141E, 0xFFC86400}});

  // Two 4-bit indices per byte, high half first: 0x21 0x00 reads as 2, 1, 0 and a padding half.
  // The texels thus show the palette in reverse, entry 2 (255, 128, 0) coming first.
  PngRecipe palette = Recipe(3, 1, 4, PNG_COLOR_TYPE_PALETTE, {0x21, 0x00});
  palette.paletteRgb = {1, 2, 3, 40, 50, 60, 255, 128, 0};
  cases.push_back({"palette4", palette, false, {0xFFFF8000, 0xFF28323C, 0xFF010203}});

  // Only entries 0 and 1 get an alpha, 0 and 77 (0x4D); entry 2 has none and must stay opaque. The
  // fully transparent texel still keeps its colour, 0x010203.
  PngRecipe paletteAlpha = palette;
  paletteAlpha.transparency = {0, 77};
  cases.push_back({"palette_trns", paletteAlpha, true, {0xFFFF8000, 0x4D28323C, 0x00010203}});

  // The top three bits of 0xA0 are 1, 0, 1: white, black, white. The other five are row padding.
  cases.push_back({"gray1",
                   Recipe(3, 1, 1, PNG_COLOR_TYPE_GRAY, {0xA0}),
                   false,
                   {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}});
  // Samples 5 and 15 are spread over the full 8-bit range by a factor of 17: 5 becomes 85 (0x55)
  // and 15 becomes 255.
  cases.push_back(
      {"gray4", Recipe(2, 1, 4, PNG_COLOR_TYPE_GRAY, {0x5F}), false, {0xFF555555, 0xFFFFFFFF}});
  cases.push_back(
      {"gray_alpha8", Recipe(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {90, 30}), true, {0x1E5A5A5A}});

  // 16-bit samples keep their high byte; the gAMA chunk changes nothing.
  PngRecipe rgb16 =
      Recipe(1, 2, 16, PNG_COLOR_TYPE_RGB,
             {0x12, 0xFF, 0x80, 0x80, 0x00, 0x01, 0xFE, 0x00, 0x01, 0x00, 0x7F, 0xFF});
  rgb16.oddGamma = true;
  // Rounding to the nearest 8-bit value would turn 0x12FF into 0x13, so the expected 0x12 tells
  // the two conversions apart.
  cases.push_back({"rgb16_gamma", rgb16, false, {0xFF128000, 0xFFFE017F}});
  cases.push_back({"rgba16",
                   Recipe(1, 1, 16, PNG_COLOR_TYPE_RGBA, {1, 2, 3, 4, 5, 6, 0x40, 0xFF}),
                   true,
                   {0x40010305}});

  // 8-bit samples take no depth conversion, so 64, 128, 192 must come back as exactly 0x40, 0x80,
  // 0xC0 despite the gAMA chunk.
  PngRecipe gamma8 = Recipe(1, 1, 8, PNG_COLOR_TYPE_RGB, {64, 128, 192});
  gamma8.oddGamma = true;
  cases.push_back({"rgb8_gamma", gamma8, false, {0xFF4080C0}});

  // Interlaced: a 5x5 picture whose texels all differ, so a misplaced pass shows.
  PngRecipe interlaced = Recipe(5, 5, 8, PNG_COLOR_TYPE_RGB, {});
  // Five by five is the smallest square in which each of the seven Adam7 passes has at least one
  // pixel.
  interlaced.interlaced = true;
  std::vector<uint32_t> expected;
  // Rows are filled in plain top-to-bottom order. No channel wraps, as i * 10 ends at 240; i = 1
  // gives 0xFF0AFE03.
  for (int i = 0; i < 25; ++i) {
    const auto r = static_cast<uint8_t>(i * 10), g = static_cast<uint8_t>(255 - i),
               b = static_cast<uint8_t>(i * 3);
    interlaced.rows.insert(interlaced.rows.end(), {r, g, b});
    expected.push_back(0xFF000000u | uint32_t{r} << 16 | uint32_t{g} << 8 | b);
  }
  cases.push_back({"interlaced", interlaced, false, expected});
  return cases;
}

TEST(PngDecoder, DecodesEveryStoredFormatTo8BitArgb) {
  for (const DecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = EncodePng(c.recipe);
    const auto picture = DecodePng(bytes.data(), bytes.size());
    // Must be an ASSERT, because the lines below dereference the picture.
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, c.recipe.width);
    EXPECT_EQ(picture->height, c.recipe.height);
    EXPECT_EQ(picture->hasAlpha, c.hasAlpha);
    EXPECT_EQ(picture->texels, c.texels);
  }
}

// The 48 bytes are 4 x 4 texels of 3 bytes. Multiplying by 37, an odd number, keeps them all
// different modulo 256.
std::vector<uint8_t> ValidPng() {
  PngRecipe recipe = Recipe(4, 4, 8, PNG_COLOR_TYPE_RGB, std::vector<uint8_t>(48, 0));
  for (std::size_t i = 0; i < recipe.rows.size(); ++i) {
    recipe.rows[i] = static_cast<uint8_t>(i * 37);
  }
  return EncodePng(recipe);
}

TEST(PngDecoder, RefusesTruncatedData) {
  const std::vector<uint8_t> bytes = ValidPng();
  // The whole file must decode first, or the refusals below would prove nothing about the cut.
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size()).has_value());
  // 7 cuts the 8-byte signature and 20 the IHDR. IEND takes 12 bytes, so 13 off the end also costs
  // the chunk before it a byte, and 1 off the end harms only IEND's checksum.
  for (const std::size_t length : {std::size_t{0}, std::size_t{7}, std::size_t{20},
                                   bytes.size() / 2, bytes.size() - 13, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(DecodePng(bytes.data(), length).has_value());
  }
}

TEST(PngDecoder, RefusesCorruptData) {
  // Offset 18 lies in the IHDR's width, at bytes 16 to 19. Going back 20 from the end passes the
  // 12-byte IEND and the 4-byte checksum of the image data chunk.
  const std::vector<uint8_t> valid = ValidPng();
  // The signature, a byte of the IHDR, and a byte inside the compressed image data.
  for (const std::size_t offset : {std::size_t{1}, std::size_t{18}, valid.size() - 20}) {
    SCOPED_TRACE(offset);
    std::vector<uint8_t> bytes = valid;
    bytes[offset] ^= 0x5A;
    EXPECT_FALSE(DecodePng(bytes.data(), bytes.size()).has_value());
  }
  // A null pointer must be refused even when the length claims there is data.
  EXPECT_FALSE(DecodePng(nullptr, 100).has_value());
}

TEST(PngDecoder, RefusesZeroAndAbsurdSizes) {
  // 100000 x 1 has few texels but one very long side; 0x7FFFFFFF is the largest size a PNG header
  // may state.
  for (const auto& size :
       {std::pair<uint32_t, uint32_t>{0, 10}, {10, 0}, {100000, 1}, {1, 0x7FFFFFFF}}) {
    const std::vector<uint8_t> bytes = HeaderOnlyPng(size.first, size.second);
    EXPECT_FALSE(DecodePng(bytes.data(), bytes.size()).has_value())
        << size.first << "x" << size.second;
  }
}

TEST(PngDecoder, RefusesPicturesBeyondTheLimits) {
  const std::vector<uint8_t> bytes = ValidPng();  // 4 x 4
  // Both limits are inclusive: a side of 4 and 16 texels just pass, and lowering either one by 1
  // refuses the picture.
  EXPECT_TRUE(DecodePng(bytes.data(), bytes.size(), PictureLimits{4, 16}).has_value());
  EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), PictureLimits{3, 16}).has_value());
  EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), PictureLimits{4, 15}).has_value());
}

}  // namespace
}  // namespace platform::graphics
