#pragma once
// The conversions between the settings' values and their text, locale-free so that the text is the
// same whatever locale the dialog toolkit sets, and the same with every C library.
#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// Leading C white space, an optional sign, then decimal digits, or base-2 digits after '%', or
// base-16 digits after '$'; reading stops at the first non-digit. No digits give 0; the value wraps
// modulo 2^32. Also reads window handles from the command line.
int32_t TextToInt(std::string_view text);

// As C's atof in the "C" locale, without its hex, infinity and NaN forms: leading white space, an
// optional sign, decimal digits with an optional full stop, an optional exponent; then the nearest
// float to that double. No digits give 0; beyond the float range gives an infinity.
float TextToFloat(std::string_view text);

// Plain decimal: a minus sign for negatives, no plus, no leading zeros.
std::string IntToText(int32_t value);

// printf's "%#.9g" of the size widened to double, with a full stop and at least three exponent
// digits: 0.500000000, 0.0666666701, 2.00000000, 9.99999975e-006. Nine significant digits bring
// every finite float back unchanged through TextToFloat. Non-finite sizes give "inf", "-inf" or
// "nan", which do not read back; the settings file never holds them.
std::string SizeToText(float size);

}  // namespace settings
