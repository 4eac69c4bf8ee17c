#pragma once
// The integer arithmetic of sampling and blending. Every path that draws pixels uses these same
// functions, so fast paths and the plain per-pixel path agree to the bit.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::graphics {

// Linear interpolation of all four 8-bit channels, two at a time in 32-bit lanes:
// (a * (256 - weight) + b * weight + 128) >> 8 per channel, weight in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = 256 - weight;
  const uint32_t redBlue =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t alphaGreen =
      (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u) &
      0xFF00FF00u;
  return redBlue | alphaGreen;
}

// Where a bilinear sample at coordinate c (texel k covers [k, k+1)) falls along one axis of a
// grid of `size` texels: the two texels, clamped to the grid, and the weight of the second.
struct AxisSample {
  int first;
  int second;
  uint32_t weight;  // 0..256
};

inline AxisSample BilinearAxis(double coordinate, int size) {
  const double t = coordinate - 0.5;
  const double floorT = std::floor(t);
  const int first = static_cast<int>(floorT);
  const auto weight = static_cast<uint32_t>((t - floorT) * 256.0 + 0.5);
  return AxisSample{std::clamp(first, 0, size - 1), std::clamp(first + 1, 0, size - 1), weight};
}

// The texel holding coordinate c (already known to be in [0, size)).
inline int NearestTexel(double coordinate, int size) {
  return std::min(static_cast<int>(coordinate), size - 1);
}

// The surface alpha (1/255 steps) times a texel alpha, as the weight of the source in 0..255.
inline uint32_t SourceWeight(uint32_t texelAlpha, uint32_t surfaceAlpha) {
  return (texelAlpha * surfaceAlpha + 127) / 255;
}

// Source over destination with the source weighted 0..255; the result has no alpha byte.
inline uint32_t BlendOver(uint32_t destination, uint32_t source, uint32_t weight) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = (source >> shift) & 0xFF;
    const uint32_t d = (destination >> shift) & 0xFF;
    result |= ((s * weight + d * (255 - weight) + 127) / 255) << shift;
  }
  return result;
}

// Mask blending writes a texel when texelAlpha * surfaceAlpha >= 128 * 255 (both in 1/255 steps):
// the smallest texel alpha that passes, or 256 when none does.
inline uint32_t MaskThreshold(uint32_t surfaceAlpha) {
  return surfaceAlpha == 0 ? 256 : (128 * 255 + surfaceAlpha - 1) / surfaceAlpha;
}

}  // namespace platform::graphics
