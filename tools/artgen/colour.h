#pragma once
// A colour as three floats. The photograph is painted in linear light so that light adds up the
// way it does in a room; the gift sheet uses the same type for plain display values.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {

struct Colour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
};

inline Colour operator+(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Colour operator-(Colour a, Colour b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b};
}
inline Colour operator*(Colour a, Colour b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Colour operator*(Colour a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}
inline Colour operator*(float k, Colour a) {
  return a * k;
}
inline Colour& operator+=(Colour& a, Colour b) {
  return a = a + b;
}

inline Colour Lerp(Colour a, Colour b, float t) {
  return a + (b - a) * t;
}

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

inline float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}

// A display colour written as 0xRRGGBB, turned into linear light for painting.
inline Colour FromHex(uint32_t rgb) {
  auto linear = [](uint32_t channel) {
    return std::pow(static_cast<float>(channel) / 255.0f, 2.2f);
  };
  return {linear((rgb >> 16) & 0xFF), linear((rgb >> 8) & 0xFF), linear(rgb & 0xFF)};
}

}  // namespace artgen
