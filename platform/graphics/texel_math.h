#pragma once
// The integer arithmetic of sampling and blending. Every path that draws pixels uses these same
// functions, so fast paths and the plain per-pixel path agree to the bit.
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

// A sampling coordinate of a frame (texel k covers [k, k + 1)) carried into a grid that is
// levelScale times the frame's size, in 1/256 texel.
inline double GridCoordinate256(double frameCoordinate, double levelScale) {
  return frameCoordinate * levelScale * 256.0;
}

// Where a bilinear sample falls along one axis: its position c - 0.5 rounded to 1/256 texel, as the
// first of the two texels and the weight (0..255) of the one after it. For c in [0, size] the
// texels are -1 .. size, which the grid's border maps onto the edge texels: clamping at the edge.
struct AxisSample {
  int first;
  uint32_t weight;
};

// The sample position in 1/256 texel, shifted by one texel so that the integer conversion always
// truncates a positive number: texel (shifted >> 8) - 1, weight shifted & 255.
inline int ShiftedBilinear(double coordinate256) {
  return static_cast<int>(coordinate256 + 128.5);
}

inline AxisSample BilinearAxis(double coordinate256) {
  const int shifted = ShiftedBilinear(coordinate256);
  return AxisSample{(shifted >> 8) - 1, static_cast<uint32_t>(shifted & 255)};
}

// The texel holding coordinate c in [0, size]; size itself reads the border, the last texel.
inline int NearestTexel(double coordinate) {
  return static_cast<int>(coordinate);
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
