#include "tools/artgen/bloom.h"

#include <algorithm>
#include <cstddef>

namespace artgen {

namespace {

// One box blur along a line of `count` pixels `stride` apart, clamping at the ends.
void BoxBlurLine(const Colour* in, Colour* out, int count, int stride, int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  auto at = [&](int i) {
    return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride];
  };
  Colour sum;
  for (int i = -radius; i <= radius; ++i) {
    sum += at(i);
  }
  for (int i = 0; i < count; ++i) {
    out[static_cast<std::ptrdiff_t>(i) * stride] = sum * scale;
    sum += at(i + radius + 1) - at(i - radius);
  }
}

void BoxBlur(Raster& image, Raster& scratch, int radius) {
  const int w = image.Width();
  const int h = image.Height();
  for (int y = 0; y < h; ++y) {
    BoxBlurLine(&image.At(0, y), &scratch.At(0, y), w, 1, radius);
  }
  for (int x = 0; x < w; ++x) {
    BoxBlurLine(&scratch.At(x, 0), &image.At(x, 0), h, w, radius);
  }
}

// A close approximation of a Gaussian blur: three box blurs of the given radius each way.
Raster Blurred(const Raster& source, int radius) {
  Raster result = source;
  Raster scratch(source.Width(), source.Height());
  for (int pass = 0; pass < 3; ++pass) {
    BoxBlur(result, scratch, radius);
  }
  return result;
}

}  // namespace

void AddBloom(Raster& canvas, float threshold) {
  Raster bright(canvas.Width(), canvas.Height());
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour c = canvas.At(x, y);
      bright.At(x, y) = {std::max(c.r - threshold, 0.0f), std::max(c.g - threshold, 0.0f),
                         std::max(c.b - threshold, 0.0f)};
    }
  }
  struct Halo {
    int radius;
    float strength;
  };
  for (const Halo halo : {Halo{2, 0.4f}, Halo{7, 0.25f}, Halo{22, 0.18f}}) {
    const Raster spread = Blurred(bright, canvas.Pixels(halo.radius));
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        canvas.At(x, y) += spread.At(x, y) * halo.strength;
      }
    }
  }
}

}  // namespace artgen
