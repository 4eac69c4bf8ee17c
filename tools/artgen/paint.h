#pragma once
// Painting onto the linear canvas: shapes given by a signed distance in room units, coloured by a
// shader, with edge coverage taken from the distance (about one pixel of soft edge, wider on
// request).
#include <algorithm>
#include <cmath>

#include "tools/artgen/geometry.h"
#include "tools/artgen/raster.h"

namespace artgen {

// The room units within `reach` of the rectangle from `low` to `high`.
inline PixelBounds BoundsAround(Vec2 low, Vec2 high, float reach) {
  return {static_cast<int>(std::floor(low.x - reach)), static_cast<int>(std::floor(low.y - reach)),
          static_cast<int>(std::ceil(high.x + reach)) + 1,
          static_cast<int>(std::ceil(high.y + reach)) + 1};
}

inline PixelBounds BoundsAround(Vec2 centre, float radius) {
  return BoundsAround(centre, centre, radius);
}

// `distance(Vec2)` gives the shape, `shader(Vec2)` its colour at each covered pixel centre.
template <class Distance, class Shader>
void PaintShape(Raster& canvas, PixelBounds bounds, Distance distance, Shader shader,
                float opacity = 1.0f, float edgeWidth = 1.0f) {
  const PixelBounds pixels = canvas.PixelsOf(bounds);
  const float edge = canvas.EdgeWidth(edgeWidth);
  for (int y = pixels.y0; y < pixels.y1; ++y) {
    for (int x = pixels.x0; x < pixels.x1; ++x) {
      const Vec2 p = canvas.RoomPoint(x, y);
      const float coverage = std::clamp(0.5f - distance(p) / edge, 0.0f, 1.0f);
      if (coverage > 0.0f) {
        canvas.Blend(x, y, shader(p), coverage * opacity);
      }
    }
  }
}

// Changes every pixel in the bounds through `adjust(Vec2, Colour&)`: lighting, shadows, glows.
template <class Adjust>
void AdjustPixels(Raster& canvas, PixelBounds bounds, Adjust adjust) {
  const PixelBounds pixels = canvas.PixelsOf(bounds);
  for (int y = pixels.y0; y < pixels.y1; ++y) {
    for (int x = pixels.x0; x < pixels.x1; ++x) {
      adjust(canvas.RoomPoint(x, y), canvas.At(x, y));
    }
  }
}

// Darkens what is already painted under a soft-edged shape: cast and contact shadows.
template <class Distance>
void CastShadow(Raster& canvas, PixelBounds bounds, Distance distance, float strength,
                float softness) {
  const float edge = canvas.EdgeWidth(softness);
  AdjustPixels(canvas, bounds, [&](Vec2 p, Colour& pixel) {
    const float coverage = std::clamp(0.5f - distance(p) / edge, 0.0f, 1.0f);
    pixel = pixel * (1.0f - strength * coverage);
  });
}

// Adds light around a point falling off as a Gaussian of the given width.
inline void AddGlow(Raster& canvas, Vec2 centre, Colour light, float sigma) {
  const float inverse = 1.0f / (2.0f * sigma * sigma);
  AdjustPixels(canvas, BoundsAround(centre, 3.0f * sigma), [&](Vec2 p, Colour& pixel) {
    const Vec2 d = p - centre;
    pixel += light * std::exp(-Dot(d, d) * inverse);
  });
}

}  // namespace artgen
