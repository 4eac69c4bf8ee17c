#pragma once
// A drawing surface: 32-bit XRGB pixels plus the per-surface drawing state. Draw operations are
// recorded during a frame and rasterised when the frame is finished.
#include <cstdint>
#include <vector>

namespace platform::graphics {

enum class BlendMode { kMask, kAlpha };

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class Surface {
 public:
  Surface(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Rasterises the frame's recorded commands and returns the rectangles whose pixels changed.
  std::vector<PixelRect> FinishFrame();
  // The finished frame, row by row, Width() pixels per row, 0x00RRGGBB.
  const uint32_t* Pixels() const { return pixels_.data(); }

  // With tracking off every frame is rasterised in full; the pixels are the same either way.
  void SetDamageTracking(bool on);

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace platform::graphics
