/*
 * Checks the conversions between numbers and the text of the settings file. Tables pin down the
 * accepted grammar and the exact output, and two wider tests compare with the C library: snprintf
 * for writing a size and strtod for reading one. Floats read back are compared by bits, so a wrong
 * sign on zero or an error in the last place shows up.
 */
#include "settings/text_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace settings {
namespace {

// Copies the bits without converting the number, which lets the sweep below reach any float,
// denormals included.
float FloatFromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint32_t BitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// glibc's "%#.9g" with the exponent widened to at least three digits.
std::string PrintfSizeText(float size) {
  char buffer[64];
  // The # flag keeps the point and trailing zeros. Nine significant digits are enough to restore
  // any float exactly.
  std::snprintf(buffer, sizeof buffer, "%#.9g", static_cast<double>(size));
  std::string text = buffer;
  const std::size_t mark = text.find('e');
  // The subtraction drops the e and its sign, leaving the count of exponent digits. For
  // "9.99999975e-06" that is 14 - 10 - 2 = 2, so one zero goes in after the sign and the end
  // becomes "e-006".
  if (mark != std::string::npos && text.size() - mark - 2 < 3) {
    text.insert(mark + 2, 3 - (text.size() - mark - 2), '0');
  }
  return text;
}

// Plain form serves decimal exponents from -4 to 8, so 0.000488281250 and 100000000. stay plain
// while 1e9 switches to the exponent form. The point is kept even when no digits follow it, and
// negative zero keeps its sign.
TEST(SizeToText, GivesTheSampleTexts) {
  const struct {
    float size;
    const char* text;
  } cases[] = {
      {0.5f, "0.500000000"},
      {1.0f / 15.0f, "0.0666666701"},
      {17.0f / 15.0f, "1.13333333"},
      {2.0f, "2.00000000"},
      {0.00001f, "9.99999975e-006"},
      {0.0f, "0.00000000"},
      {-0.0f, "-0.00000000"},
      {-3.25f, "-3.25000000"},
      {0.00048828125f, "0.000488281250"},
      {123456792.0f, "123456792."},
      {std::numeric_limits<float>::max(), "3.40282347e+038"},
      {std::numeric_limits<float>::denorm_min(), "1.40129846e-045"},
      // The largest decimal exponent of the plain form, then the smallest of the exponent form.
      {100000000.0f, "100000000."},
      {1e9f, "1.00000000e+009"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SizeToText(c.size), c.text) << c.text;
  }
}

// Every 65537th bit pattern: all exponents, both signs, denormals; against the C library's text
// and back through TextToFloat to the identical float.
TEST(SizeToText, MatchesPrintfAndReadsBackIdentically) {
  // The counter needs 64 bits: 65535 steps of 65537 land exactly on 0xFFFFFFFF, and a 32-bit
  // counter would then wrap and never leave the loop.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65537) {
    const float size = FloatFromBits(static_cast<uint32_t>(bits));
    // Infinities and NaNs are skipped, since TextToFloat reads their names as 0.
    if (!std::isfinite(size)) {
      continue;
    }
    const std::string text = SizeToText(size);
    ASSERT_EQ(text, PrintfSizeText(size)) << std::hex << bits;
    ASSERT_EQ(BitsOf(TextToFloat(text)), BitsOf(size)) << text;
  }
}

TEST(SizeToText, NamesNonFiniteSizes) {
  EXPECT_EQ(SizeToText(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(SizeToText(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(SizeToText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

// The smallest int32_t has no positive counterpart in that type, so it cannot simply be negated
// and printed.
TEST(IntToText, WritesPlainDecimal) {
  EXPECT_EQ(IntToText(80), "80");
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-3), "-3");
  EXPECT_EQ(IntToText(std::numeric_limits<int32_t>::max()), "2147483647");
  EXPECT_EQ(IntToText(std::numeric_limits<int32_t>::min()), "-2147483648");
}

// A sign may come first, then % for binary or $ for hexadecimal, so "-%11" is -3. Reading stops at
// the first character that does not fit, and no digits at all give 0. Values wrap to 32 bits:
// 2147483648 becomes the smallest int32_t, and $1FFFFFFFF keeps its low half and becomes -1.
TEST(TextToInt, ReadsTheTable) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"80", 80},
      {"-3", -3},
      {"+80", 80},
      {"007", 7},
      {"%101", 5},
      {"%102", 2},
      {"-%11", -3},
      {"$50", 80},
      {"$fF", 255},
      {"$7fffffff", 2147483647},
      {"$80000000", std::numeric_limits<int32_t>::min()},
      {"$FFFFFFFF", -1},
      {"$1FFFFFFFF", -1},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::numeric_limits<int32_t>::min()},
      {"4294967376", 80},
      {"-4294967376", -80},
      {" \t\n\v\f\r80", 80},
      {"  80 word", 80},
      {"12abc", 12},
      {"", 0},
      {"   ", 0},
      {"-", 0},
      {"+ 5", 0},
      {"$", 0},
      {"%", 0},
      {"$g", 0},
      {"word", 0},
      {"\xEF\xBB\xBF"
       "80",
       0},
      {"--5", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
  }
  // The explicit length puts a NUL and another digit inside the view; the number must end at the
  // NUL, giving 8 and not 80.
  EXPECT_EQ(TextToInt(std::string_view("8\0"
                                       "0",
                                       3)),
            8);
}

// An exponent without digits is ignored, so "1e+" is 1. Too large a value becomes infinity and too
// small a one 0, while a zero mantissa stays 0 under any exponent. The row ending in e70 shows
// that the exponent is applied to the whole number: 1e-63 alone is far too small for a float, yet
// the result is 1e7. Words such as "inf" are not numbers here.
TEST(TextToFloat, ReadsTheTable) {
  const float infinity = std::numeric_limits<float>::infinity();
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"0.5", 0.5f},
      {"0.75x", 0.75f},
      {"  -1.5e3", -1500.0f},
      {"+2", 2.0f},
      {".25", 0.25f},
      {"5.", 5.0f},
      {"1e", 1.0f},
      {"1e+", 1.0f},
      {"1E-2", 0.01f},
      {"2.5e1.5", 25.0f},
      {"9.99999975e-006", 0.00001f},
      {"1e-5", 0.00001f},
      {"1e39", infinity},
      {"-1e39", -infinity},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e400", infinity},
      {"1e999999999999999999999", infinity},
      {"1e-50", 0.0f},
      {"1e-400", 0.0f},
      {"0e999999999999", 0.0f},
      {"0.000000000000000000000000000000000000000000000000000000000000001e70", 1e7f},
      {"", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"e5", 0.0f},
      {"inf", 0.0f},
      {"nan", 0.0f},
      {"0x10", 0.0f},
      {"\xEF\xBB\xBF"
       "0.5",
       0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BitsOf(TextToFloat(c.text)), BitsOf(c.value)) << '"' << c.text << '"';
  }
}

// Within the grammar both accept, the result is C's strtod narrowed to float, bit for bit.
TEST(TextToFloat, AgreesWithStrtodNarrowedToFloat) {
  // Many of these sit on rounding edges. 16777217 is 2^24 + 1, halfway between two floats. Half
  // the smallest denormal is about 7.006e-46, so 7e-46 rounds to 0 and 7.1e-46 to that denormal.
  // 3.4028235677973366e38 lies at the border between the largest float and infinity.
  const char* const texts[] = {"0.1",
                               "1.13333333",
                               "16777217",
                               "3.4028235677973366e38",
                               "3.40282357e38",
                               "1.4e-45",
                               "7e-46",
                               "7.1e-46",
                               "2.2250738585072014e-308",
                               "4.9e-324",
                               "1.7976931348623159e308",
                               "123456789012345678901234567890",
                               "0.0000000000000000000000000000001234",
                               "-0.0",
                               "33554431.999999999999999999999"};
  for (const char* text : texts) {
    // The value is rounded twice, first to double and then to float, and TextToFloat has to match
    // that result even where a single rounding would differ.
    const float expected = static_cast<float>(std::strtod(text, nullptr));
    EXPECT_EQ(BitsOf(TextToFloat(text)), BitsOf(expected)) << text;
  }
}

}  // namespace
}  // namespace settings
