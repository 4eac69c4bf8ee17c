#include "tools/artgen/bloom.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace artgen {

namespace {

// One box blur along a line of `count` pixels `stride` apart, in place, clamping at the ends. The
// line is read from a copy of one line: a scratch canvas would cost a whole canvas more memory
// (100 MB at 4K) for the same sums.
void BoxBlurLine(Colour* line, int count, int stride, int radius, std::vector<Colour>& copy) {
  copy.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    copy[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * stride];
  }
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  auto at = [&](int i) { return copy[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
  Colour sum;
  for (int i = -radius; i <= radius; ++i) {
    sum += at(i);
  }
  for (int i = 0; i < count; ++i) {
    line[static_cast<std::ptrdiff_t>(i) * stride] = sum * scale;
    sum += at(i + radius + 1) - at(i - radius);
  }
}

void BoxBlur(Raster& image, int radius, std::vector<Colour>& copy) {
  const int w = image.Width();
  const int h = image.Height();
  for (int y = 0; y < h; ++y) {
    BoxBlurLine(&image.At(0, y), w, 1, radius, copy);
  }
  for (int x = 0; x < w; ++x) {
    BoxBlurLine(&image.At(x, 0), h, w, radius, copy);
  }
}

// A close approximation of a Gaussian blur: three box blurs of the given radius each way.
Raster Blurred(const Raster& source, int radius) {
  Raster result = source;
  std::vector<Colour> copy;
  for (int pass = 0; pass < 3; ++pass) {
    BoxBlur(result, radius, copy);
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
