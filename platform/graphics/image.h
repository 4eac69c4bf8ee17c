#pragma once
// A decoded picture cut into equal frames, with the handle point that draws are placed by. Every
// frame keeps its texels ready to sample: ARGB, mask applied, and its halved copies when
// mip-mapped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/pixel_buffer.h"
#include "platform/graphics/pixel_rect.h"

namespace platform::graphics {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

// The extremes of x + y and of x - y over a grid's texels with alpha: with the content rectangle
// they bound the texels with alpha by an octagon, which cuts off most of the transparent corners
// of a rounded picture's rectangle.
struct ContentDiagonals {
  int lowSum = 0, highSum = 0, lowDifference = 0, highDifference = 0;
};

// One frame at one size: texels 0xAARRGGBB, kept inside a border one texel wide that repeats the
// edge texels. A bilinear sample next to an edge then reads the clamped texel without a test, and
// never anything outside the frame.
class TexelGrid {
 public:
  // texels: width x height, row by row.
  TexelGrid(int width, int height, const std::vector<uint32_t>& texels)
      : TexelGrid(width, height, texels.data(), static_cast<std::size_t>(width)) {}
  // texels: height rows of width, each row stride texels after the one before (a cell cut out
  // of a larger picture, read in place).
  TexelGrid(int width, int height, const uint32_t* texels, std::size_t stride);
  // A grid of transparent black to be filled row by row (FillRow), then finished (FinishFilling)
  // before it is sampled; for a picture that arrives in pieces.
  TexelGrid(int width, int height);

  uint32_t* FillRow(int y) { return store_.Data() + static_cast<std::size_t>(y + 1) * stride_ + 1; }
  // Repeats the edge texels into the border and finds the content.
  void FinishFilling();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Row y, for y in [-1, Height()]; texels [-1, Width()] of it can be read.
  const uint32_t* Row(int y) const {
    return store_.Data() + static_cast<std::size_t>(y + 1) * stride_ + 1;
  }
  // The texels without the border, row by row.
  std::vector<uint32_t> Texels() const;
  // The smallest rectangle holding every texel whose alpha is not 0; empty when there is none.
  const PixelRect& Content() const { return content_; }
  // Over the same texels; all 0 when there is none.
  const ContentDiagonals& Diagonals() const { return diagonals_; }

 private:
  int width_;
  int height_;
  std::size_t stride_;
  // Pixel memory: the photograph's grid comes in a large page where the system offers one.
  PixelBuffer store_;
  PixelRect content_;
  ContentDiagonals diagonals_;
};

struct ImageFrame {
  // levels[reference] is the frame at its own size; each level after it halves the one before,
  // down to 1x1. The levels before it are the same frame painted denser, densest first, for
  // draws that enlarge it.
  std::vector<TexelGrid> levels;
  int reference = 0;
  // Every texel has alpha 255 (so do the halved copies, being means of such texels).
  bool opaque = false;
};

class Image {
 public:
  Image(std::vector<ImageFrame> frames, float handleX, float handleY, bool filtered)
      : frames_(std::move(frames)), handleX_(handleX), handleY_(handleY), filtered_(filtered) {}

  int FrameWidth() const { return ReferenceGrid().Width(); }
  int FrameHeight() const { return ReferenceGrid().Height(); }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  float HandleX() const { return handleX_; }
  float HandleY() const { return handleY_; }

  bool Filtered() const { return filtered_; }
  // The halved copies below the frame's own size.
  int MaxLevel() const {
    return static_cast<int>(frames_.front().levels.size()) - 1 - frames_.front().reference;
  }
  // How many denser paintings each frame carries.
  int DenserLevels() const { return frames_.front().reference; }
  const ImageFrame& Frame(int index) const { return frames_[index]; }

 private:
  const TexelGrid& ReferenceGrid() const {
    return frames_.front().levels[frames_.front().reference];
  }

  std::vector<ImageFrame> frames_;
  float handleX_;
  float handleY_;
  bool filtered_;
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace platform::graphics
