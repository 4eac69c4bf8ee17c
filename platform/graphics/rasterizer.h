#pragma once
// Paints one planned command into a clip rectangle. Every pixel is computed from its own position,
// never stepped from a neighbour, so a command clipped to any rectangle paints exactly the pixels
// that the unclipped command paints there.
#include <cstdint>
#include <vector>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/texel_math.h"
#include "platform/graphics/vector_level.h"

namespace platform::graphics {

struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;

  uint32_t* Row(int y) const { return pixels + static_cast<std::size_t>(y) * width; }
};

class Rasterizer {
 public:
  // clip lies within the target. plainOnly takes the per-pixel path for every pixel of every
  // draw; the fast paths (axis-aligned tables, row spans, direct copies of opaque texels) give the
  // same bits.
  void Paint(const DrawPlan& plan, const PixelTarget& target, const PixelRect& clip,
             bool plainOnly);

  // Asks for the memory lines of a draw's texels with alpha (and the border around them), so that
  // pictures that left the caches since the last frame are on their way before they are painted.
  static void PrefetchPicture(const DrawPlan& plan);

  // Pixels visited by draws and tiles since the count was last taken (a clear samples nothing):
  // what the benchmark reports beside the frame's cost.
  long long TakeSampledPixels() {
    const long long count = sampledPixels_;
    sampledPixels_ = 0;
    return count;
  }

 private:
  // Pixel offsets from the draw's origin carried through the matrix, per column and per row.
  void FillOffsetTables(const DrawPlan& plan, const PixelRect& area);
  template <bool kBilinear, class Write>
  void PaintPlain(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                  Write write);
  template <bool kBilinear, class Write>
  void PaintRotated(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                    Write write);
  template <class Write>
  void PaintAxisAlignedNearest(const DrawPlan& plan, const PixelTarget& target,
                               const PixelRect& area, Write write);
  template <class Write>
  void PaintAxisAlignedBilinear(const DrawPlan& plan, const PixelTarget& target,
                                const PixelRect& area, Write write);
  template <class Write>
  void PaintTile(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                 Write write);

  // The vector level of the current Paint (scalar on the plain path).
  VectorLevel level_ = VectorLevel::kScalar;
  long long sampledPixels_ = 0;
  // Scratch tables, kept between calls so that painting does not allocate.
  std::vector<double> columnU_, columnV_, rowU_, rowV_;
  std::vector<int> texelColumns_, acrossWeights_;
  // Per pixel of a row: texel positions (ShiftedBilinear values, or nearest texel indices).
  std::vector<int> texelU_, texelV_;
  // Per row of a turned draw: the narrowed run of pixels that may be inside.
  std::vector<int> rowFrom_, rowTo_;
  std::vector<uint16_t> keepWeights_, takeWeights_;
  std::vector<uint32_t> leftTexels_, rightTexels_, blendedRow_, samples_;
  // Texel rows already blended across, for the axis-aligned bilinear path.
  struct AcrossRow {
    int texelRow;
    std::vector<uint32_t> pixels;
  };
  AcrossRow acrossRows_[2];
};

}  // namespace platform::graphics
