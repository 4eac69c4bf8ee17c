#pragma once
// A decoded picture cut into equal frames, with the handle point that draws are placed by. Every
// frame keeps its texels ready to sample: ARGB, mask applied, and its halved copies when
// mip-mapped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::graphics {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// One frame at one size: texels 0xAARRGGBB, row by row.
struct TexelGrid {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> texels;

  const uint32_t* Row(int y) const { return texels.data() + static_cast<std::size_t>(y) * width; }
};

struct ImageFrame {
  // levels[0] is the frame itself; each further level halves the one before, down to 1x1.
  std::vector<TexelGrid> levels;
  // Every texel has alpha 255 (so do the halved copies, being means of such texels).
  bool opaque = false;
};

class Image {
 public:
  Image(std::vector<ImageFrame> frames, float handleX, float handleY, bool filtered)
      : frames_(std::move(frames)), handleX_(handleX), handleY_(handleY), filtered_(filtered) {}

  int FrameWidth() const { return frames_.front().levels.front().width; }
  int FrameHeight() const { return frames_.front().levels.front().height; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  float HandleX() const { return handleX_; }
  float HandleY() const { return handleY_; }

  bool Filtered() const { return filtered_; }
  int MaxLevel() const { return static_cast<int>(frames_.front().levels.size()) - 1; }
  const ImageFrame& Frame(int index) const { return frames_[index]; }

 private:
  std::vector<ImageFrame> frames_;
  float handleX_;
  float handleY_;
  bool filtered_;
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace platform::graphics
