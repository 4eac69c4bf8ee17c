/*
 * Dims each pixel by its distance from the picture's centre, then curves, gamma-encodes, grains
 * and rounds each channel to a byte, independently of neighbouring pixels.
 */
#include "tools/artgen/develop.h"

#include <cmath>

#include "tools/artgen/noise.h"

namespace artgen {

namespace {

float Vignette(float x, float y, float width, float height) {
  const float u = (x - 0.5f * width) / (0.5f * width);
  const float v = (y - 0.5f * height) / (0.5f * height);
  // The distance is 1 at mid-edge and about 1.41 in a corner, which keep 75% and about 51% of
  // their light.
  return 1.0f - 0.5f * SmoothStep(0.5f, 1.5f, std::sqrt(u * u + v * v));
}

uint8_t Encode(float linear, float exposure, float grain) {
  const float curved = 1.0f - std::exp(-exposure * linear);
  const float display = std::pow(curved, 1.0f / 2.2f) * 255.0f + grain;
  // Grain can push a value past either end, so the clamp must come before the byte cast.
  return static_cast<uint8_t>(std::lround(std::clamp(display, 0.0f, 255.0f)));
}

}  // namespace

RgbImage Develop(const Raster& canvas, float exposure) {
  RgbImage image(canvas.Width(), canvas.Height());
  const float w = static_cast<float>(canvas.Width());
  const float h = static_cast<float>(canvas.Height());
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      const Colour c = canvas.At(x, y) * Vignette(px, py, w, h);
      // One value serves all three channels, so grain shifts brightness rather than hue.
      const float grain = (LatticeNoise(x, y, 101) - 0.5f) * 1.6f;
      uint8_t* out = image.Pixel(x, y);
      out[0] = Encode(c.r, exposure, grain);
      out[1] = Encode(c.g, exposure, grain);
      out[2] = Encode(c.b, exposure, grain);
    }
  }
  return image;
}

}  // namespace artgen
