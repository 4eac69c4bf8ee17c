#include "settings/text_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace settings {
namespace {

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

std::size_t SkipSpace(std::string_view text, std::size_t position) {
  while (position < text.size() && IsCSpace(text[position])) {
    ++position;
  }
  return position;
}

// Steps over an optional sign; true when it was a minus.
bool SkipSign(std::string_view text, std::size_t& position) {
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    return text[position++] == '-';
  }
  return false;
}

// The digit's value when it is a digit of the base (2, 10 or 16), else -1.
int DigitValue(char c, uint32_t base) {
  int value = -1;
  if (IsDecimalDigit(c)) {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < static_cast<int>(base) ? value : -1;
}

int32_t WrapToInt32(uint32_t value) {
  constexpr uint32_t kSignBit = 0x80000000u;
  return value < kSignBit
             ? static_cast<int32_t>(value)
             : static_cast<int32_t>(value - kSignBit) + std::numeric_limits<int32_t>::min();
}

// Where a decimal number that starts at a given position ends, as strtod would read it, and
// enough of its size to tell an overflow from an underflow.
struct DecimalExtent {
  std::size_t end = 0;
  bool hasDigits = false;
  // The number is 0.d... times ten to this power, d being its first non-zero digit.
  int64_t magnitude = 0;
};

// Beyond the digit count of any text that fits in memory, so clamping an exponent there never
// changes which side of 1 the number lies on, and far from overflowing 64 bits.
constexpr int64_t kExponentLimit = 1'000'000'000'000'000;

DecimalExtent MeasureDecimal(std::string_view text, std::size_t position) {
  DecimalExtent extent;
  bool seenNonZero = false;
  bool inFraction = false;
  for (; position < text.size(); ++position) {
    const char c = text[position];
    if (c == '.' && !inFraction) {
      inFraction = true;
      continue;
    }
    if (!IsDecimalDigit(c)) {
      break;
    }
    extent.hasDigits = true;
    seenNonZero = seenNonZero || c != '0';
    if (!inFraction && seenNonZero) {
      ++extent.magnitude;
    } else if (inFraction && !seenNonZero) {
      --extent.magnitude;
    }
  }
  extent.end = position;
  if (!extent.hasDigits || position >= text.size() ||
      (text[position] != 'e' && text[position] != 'E')) {
    return extent;
  }
  std::size_t exponentPosition = position + 1;
  const bool exponentNegative = SkipSign(text, exponentPosition);
  int64_t exponent = 0;
  for (; exponentPosition < text.size() && IsDecimalDigit(text[exponentPosition]);
       ++exponentPosition) {
    exponent = std::min(kExponentLimit, exponent * 10 + (text[exponentPosition] - '0'));
    extent.end = exponentPosition + 1;
  }
  extent.magnitude += exponentNegative ? -exponent : exponent;
  return extent;
}

}  // namespace

int32_t TextToInt(std::string_view text) {
  std::size_t position = SkipSpace(text, 0);
  const bool negative = SkipSign(text, position);
  uint32_t base = 10;
  if (position < text.size() && text[position] == '%') {
    base = 2;
    ++position;
  } else if (position < text.size() && text[position] == '$') {
    base = 16;
    ++position;
  }
  uint32_t value = 0;
  for (; position < text.size(); ++position) {
    const int digit = DigitValue(text[position], base);
    if (digit < 0) {
      break;
    }
    value = value * base + static_cast<uint32_t>(digit);
  }
  return WrapToInt32(negative ? 0u - value : value);
}

float TextToFloat(std::string_view text) {
  std::size_t position = SkipSpace(text, 0);
  const bool negative = SkipSign(text, position);
  const DecimalExtent extent = MeasureDecimal(text, position);
  if (!extent.hasDigits) {
    return 0.0f;
  }
  // The extent holds only the grammar from_chars reads, so the only error left is the range.
  double value = 0.0;
  const auto result = std::from_chars(text.data() + position, text.data() + extent.end, value,
                                      std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Either past the largest double or below the smallest one; a number of at least 1 can only
    // be the former.
    value = extent.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return static_cast<float>(negative ? -value : value);
}

std::string IntToText(int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string SizeToText(float size) {
  constexpr int kSignificantDigits = 9;
  constexpr std::size_t kExponentDigits = 3;
  const double value = size;
  char buffer[32];
  if (!std::isfinite(value)) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  }
  // "d.dddddddde-XX": the nine correctly rounded digits, and the decimal exponent by which "%g"
  // picks its form.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                            std::chars_format::scientific, kSignificantDigits - 1)
                  .ptr;
  const std::string digits = buffer[0] + std::string(buffer + 2, kSignificantDigits - 1);
  const char exponentSign = buffer[kSignificantDigits + 2];
  const std::string exponentDigits(buffer + kSignificantDigits + 3, end);
  int exponent = 0;
  std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
  if (exponentSign == '-') {
    exponent = -exponent;
  }

  std::string text = std::signbit(value) ? "-" : "";
  if (exponent < -4 || exponent >= kSignificantDigits) {
    const std::size_t padding = kExponentDigits - std::min(kExponentDigits, exponentDigits.size());
    text += digits.substr(0, 1) + "." + digits.substr(1) + "e" + exponentSign +
            std::string(padding, '0') + exponentDigits;
  } else if (exponent >= 0) {
    const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
    text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return text;
}

}  // namespace settings
