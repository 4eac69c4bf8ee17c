#include "platform/graphics/rasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/graphics/vector_kernels.h"
#include "platform/graphics/vector_level.h"

namespace platform::graphics {
namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;
// Entries past the end of the per-column tables, for vector steps that read past the last column.
constexpr int kColumnPadding = 8;

// The threshold of the fused turned-row kernel for a writer: copy writes every pixel, masks write
// from their threshold on; blending has no such kernel (-1).
inline int FusedThreshold(const struct CopyWrite&);
inline int FusedThreshold(const struct MaskWrite&);
template <class Write>
inline int FusedThreshold(const Write&) {
  return -1;
}

// Opaque texels that replace the pixel whatever the blend mode says.
struct CopyWrite {
  void operator()(uint32_t& pixel, uint32_t texel) const { pixel = texel & kRgbMask; }
};

struct MaskWrite {
  uint32_t threshold;
  void operator()(uint32_t& pixel, uint32_t texel) const {
    if ((texel >> 24) >= threshold) {
      pixel = texel & kRgbMask;
    }
  }
};

struct BlendWrite {
  uint32_t surfaceAlpha;
  void operator()(uint32_t& pixel, uint32_t texel) const {
    pixel = BlendOver(pixel, texel, SourceWeight(texel >> 24, surfaceAlpha));
  }
};

// Writes a run of samples with a writer, on the vector level given; every level gives the same
// bits.
template <class Write>
void WriteRun(const Write& write, uint32_t* out, const uint32_t* samples, int count,
              VectorLevel /*level*/) {
  for (int i = 0; i < count; ++i) {
    write(out[i], samples[i]);
  }
}
#if GLIMMERFALL_X86_VECTORS
void WriteRun(const CopyWrite&, uint32_t* out, const uint32_t* samples, int count,
              VectorLevel level) {
  if (level == VectorLevel::kScalar) {
    for (int i = 0; i < count; ++i) {
      out[i] = samples[i] & kRgbMask;
    }
  } else {
    vectors::WriteCopySse2(out, samples, count);
  }
}
void WriteRun(const MaskWrite& write, uint32_t* out, const uint32_t* samples, int count,
              VectorLevel level) {
  if (level == VectorLevel::kAvx2) {
    vectors::WriteMaskedAvx2(out, samples, count, write.threshold);
  } else if (level == VectorLevel::kSse2) {
    vectors::WriteMaskedSse2(out, samples, count, write.threshold);
  } else {
    for (int i = 0; i < count; ++i) {
      write(out[i], samples[i]);
    }
  }
}
#endif

inline int FusedThreshold(const CopyWrite&) {
  return 0;
}
inline int FusedThreshold(const MaskWrite& write) {
  return static_cast<int>(write.threshold);
}

// Calls body with the writer for the command's blend mode and alpha.
template <class Body>
void WithWriter(const DrawPlan& plan, bool plainOnly, Body body) {
  const DrawCommand& command = *plan.command;
  if (!plainOnly && plan.opaque && OpaqueTexelsReplace(command)) {
    body(CopyWrite{});
  } else if (command.blend == BlendMode::kMask) {
    body(MaskWrite{MaskThreshold(command.alpha)});
  } else {
    body(BlendWrite{command.alpha});
  }
}

// The four texels around a bilinear sample and where between them it falls.
struct BilinearQuad {
  uint32_t topLeft, topRight, bottomLeft, bottomRight;
  uint32_t across, down;

  // All four transparent: the sample has alpha 0, which leaves the pixel as it is under either
  // blend mode, so it need not be blended at all.
  bool Transparent() const { return ((topLeft | topRight | bottomLeft | bottomRight) >> 24) == 0; }
  // First across each of the two rows, then down.
  uint32_t Sample() const {
    return Lerp(Lerp(topLeft, topRight, across), Lerp(bottomLeft, bottomRight, across), down);
  }
};

// The quad at sample positions given as ShiftedBilinear values.
inline BilinearQuad QuadAt(const TexelGrid& grid, int shiftedU, int shiftedV) {
  const int column = (shiftedU >> 8) - 1;
  const int row = (shiftedV >> 8) - 1;
  const uint32_t* top = grid.Row(row) + column;
  const uint32_t* bottom = grid.Row(row + 1) + column;
  return BilinearQuad{top[0],
                      top[1],
                      bottom[0],
                      bottom[1],
                      static_cast<uint32_t>(shiftedU & 255),
                      static_cast<uint32_t>(shiftedV & 255)};
}

inline int ShiftedU(const DrawPlan& plan, double u) {
  return ShiftedBilinear(GridCoordinate256(u, plan.levelScaleX));
}
inline int ShiftedV(const DrawPlan& plan, double v) {
  return ShiftedBilinear(GridCoordinate256(v, plan.levelScaleY));
}

uint32_t SampleNearest(const DrawPlan& plan, double u, double v) {
  return plan.grid->Row(NearestTexel(v * plan.levelScaleY))[NearestTexel(u * plan.levelScaleX)];
}

// The same per-channel interpolation as Lerp, one byte at a time over whole rows of texels, in a
// form that compilers turn into vector instructions.
void LerpRows(const uint32_t* first, const uint32_t* second, uint32_t weight, uint32_t* out,
              std::size_t count) {
  const auto* a = reinterpret_cast<const uint8_t*>(first);
  const auto* b = reinterpret_cast<const uint8_t*>(second);
  auto* o = reinterpret_cast<uint8_t*>(out);
  const uint32_t keep = 256 - weight;
  for (std::size_t k = 0; k < count * 4; ++k) {
    o[k] = static_cast<uint8_t>((a[k] * keep + b[k] * weight + 128) >> 8);
  }
}

// LerpRows on the vector level given.
void LerpRowsAt(VectorLevel level, const uint32_t* first, const uint32_t* second, uint32_t weight,
                uint32_t* out, std::size_t count) {
#if GLIMMERFALL_X86_VECTORS
  if (level == VectorLevel::kAvx2) {
    vectors::LerpRowAvx2(first, second, weight, out, static_cast<int>(count));
    return;
  }
  if (level == VectorLevel::kSse2) {
    vectors::LerpRowSse2(first, second, weight, out, static_cast<int>(count));
    return;
  }
#endif
  (void)level;
  LerpRows(first, second, weight, out, count);
}

// As LerpRows, with a weight per texel given per byte.
void LerpRowsWeighted(const uint32_t* first, const uint32_t* second, const uint16_t* keep,
                      const uint16_t* take, uint32_t* out, std::size_t count) {
  const auto* a = reinterpret_cast<const uint8_t*>(first);
  const auto* b = reinterpret_cast<const uint8_t*>(second);
  auto* o = reinterpret_cast<uint8_t*>(out);
  for (std::size_t k = 0; k < count * 4; ++k) {
    o[k] = static_cast<uint8_t>((a[k] * keep[k] + b[k] * take[k] + 128u) >> 8);
  }
}

// The texel column (or row) of a tile that a pixel centre falls in.
int TileTexel(int index, double origin, int size) {
  double offset = std::fmod(CentreOffset(index, origin), static_cast<double>(size));
  if (offset < 0.0) {
    offset += size;
  }
  return NearestTexel(offset);
}

void PaintClear(uint32_t color, const PixelTarget& target, const PixelRect& area) {
  for (int y = area.y; y < Bottom(area); ++y) {
    std::fill_n(target.Row(y) + area.x, area.w, color);
  }
}

}  // namespace

void Rasterizer::PrefetchPicture(const DrawPlan& plan) {
  // Only draws have content; one wholly off the surface paints nothing.
  if (!plan.hasContent || IsEmpty(plan.bounds)) {
    return;
  }
  const PixelRect& content = plan.grid->Content();
  constexpr int kTexelsPerLine = 16;
  for (int row = content.y - 1; row <= Bottom(content); ++row) {
    const uint32_t* texels = plan.grid->Row(row);
    for (int column = content.x - 1; column <= Right(content); column += kTexelsPerLine) {
      __builtin_prefetch(texels + column);
    }
    __builtin_prefetch(texels + Right(content));
  }
}

void Rasterizer::FillOffsetTables(const DrawPlan& plan, const PixelRect& area) {
  // Padded so that vector steps may read a full step past the last column.
  columnU_.resize(area.w + kColumnPadding);
  columnV_.resize(area.w + kColumnPadding);
  std::fill(columnU_.begin() + area.w, columnU_.end(), 0.0);
  std::fill(columnV_.begin() + area.w, columnV_.end(), 0.0);
  rowU_.resize(area.h);
  rowV_.resize(area.h);
  for (int i = 0; i < area.w; ++i) {
    const double dx = CentreOffset(area.x + i, plan.originX);
    columnU_[i] = plan.m00 * dx;
    columnV_[i] = plan.m10 * dx;
  }
  for (int j = 0; j < area.h; ++j) {
    const double dy = CentreOffset(area.y + j, plan.originY);
    rowU_[j] = plan.m01 * dy;
    rowV_[j] = plan.m11 * dy;
  }
}

template <bool kBilinear, class Write>
void Rasterizer::PaintPlain(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                            Write write) {
  FillOffsetTables(plan, area);
  sampledPixels_ += Area(area);
  for (int j = 0; j < area.h; ++j) {
    uint32_t* out = target.Row(area.y + j) + area.x;
    for (int i = 0; i < area.w; ++i) {
      const double u = plan.handleX + (columnU_[i] + rowU_[j]);
      const double v = plan.handleY + (columnV_[i] + rowV_[j]);
      if (!(u >= 0.0 && u < plan.frameWidth && v >= 0.0 && v < plan.frameHeight)) {
        continue;
      }
      if constexpr (kBilinear) {
        const BilinearQuad quad = QuadAt(*plan.grid, ShiftedU(plan, u), ShiftedV(plan, v));
        if (!quad.Transparent()) {
          write(out[i], quad.Sample());
        }
      } else {
        write(out[i], SampleNearest(plan, u, v));
      }
    }
  }
}

// As PaintPlain, visiting only the run of pixels inside the frame on each row. u and v are each
// monotonic along a row (sums and products of monotonic roundings), so the pixels inside form
// one run, found from a narrowed guess by the same test the plain path makes. Texel positions of
// the run are worked out first, in a loop the compiler vectorises.
template <bool kBilinear, class Write>
void Rasterizer::PaintRotated(const DrawPlan& plan, const PixelTarget& target,
                              const PixelRect& area, Write write) {
  FillOffsetTables(plan, area);
  texelU_.resize(area.w);
  texelV_.resize(area.w);
  // Bilinear draws need only visit the pixels whose quads may hold texels with alpha (the plain
  // path skips fully transparent quads): the plan's columns. Nearest ones visit the whole frame.
  // A draw without content never gets here: its bounds, and so its area, are empty.
  const TurnedColumns columns =
      kBilinear ? plan.columns
                : TurnedColumnsOf(plan, FrameSpan{0.0, static_cast<double>(plan.frameWidth)},
                                  FrameSpan{0.0, static_cast<double>(plan.frameHeight)});
  // The pixels of row j that may be inside, with a margin of a pixel or two on either side.
  rowFrom_.resize(area.h);
  rowTo_.resize(area.h);
  columns.NarrowRows(area.y, area.h, area.x, Right(area), rowFrom_.data(), rowTo_.data());
  for (int j = 0; j < area.h; ++j) {
    rowFrom_[j] -= area.x;
    rowTo_[j] -= area.x;
  }
#if GLIMMERFALL_X86_VECTORS
  // The AVX2 kernel tests each pixel of the narrowed rows itself, with the same test.
  if constexpr (kBilinear) {
    if (level_ == VectorLevel::kAvx2 && FusedThreshold(write) >= 0) {
      vectors::TurnedRows rows;
      rows.columnU = columnU_.data();
      rows.columnV = columnV_.data();
      rows.rowU = rowU_.data();
      rows.rowV = rowV_.data();
      rows.from = rowFrom_.data();
      rows.to = rowTo_.data();
      rows.count = area.h;
      rows.outStride = target.width;
      rows.handleX = plan.handleX;
      rows.handleY = plan.handleY;
      rows.levelScaleX = plan.levelScaleX;
      rows.levelScaleY = plan.levelScaleY;
      rows.frameWidth = plan.frameWidth;
      rows.frameHeight = plan.frameHeight;
      const vectors::QuadSource source{plan.grid->Row(0), plan.grid->Row(1) - plan.grid->Row(0)};
      sampledPixels_ += vectors::PaintTurnedAvx2(
          rows, source, static_cast<uint32_t>(FusedThreshold(write)), target.Row(area.y) + area.x);
      return;
    }
  }
#endif
  for (int j = 0; j < area.h; ++j) {
    const double rowU = rowU_[j];
    const double rowV = rowV_[j];
    const auto inside = [&](int i) {
      const double u = plan.handleX + (columnU_[i] + rowU);
      const double v = plan.handleY + (columnV_[i] + rowV);
      return u >= 0.0 && u < plan.frameWidth && v >= 0.0 && v < plan.frameHeight;
    };
    int from = rowFrom_[j], to = rowTo_[j];
    while (from < to && !inside(from)) {
      ++from;
    }
    while (to > from && !inside(to - 1)) {
      --to;
    }
    for (int i = from; i < to && !(kBilinear && level_ != VectorLevel::kScalar); ++i) {
      const double u = plan.handleX + (columnU_[i] + rowU);
      const double v = plan.handleY + (columnV_[i] + rowV);
      if constexpr (kBilinear) {
        texelU_[i] = ShiftedU(plan, u);
        texelV_[i] = ShiftedV(plan, v);
      } else {
        texelU_[i] = NearestTexel(u * plan.levelScaleX);
        texelV_[i] = NearestTexel(v * plan.levelScaleY);
      }
    }
    sampledPixels_ += to - from;
    uint32_t* out = target.Row(area.y + j) + area.x;
#if GLIMMERFALL_X86_VECTORS
    if constexpr (kBilinear) {
      if (level_ != VectorLevel::kScalar && from < to) {
        const vectors::PositionRow positions{
            columnU_.data(),  columnV_.data(), plan.handleX, plan.handleY, rowU, rowV,
            plan.levelScaleX, plan.levelScaleY};
        const vectors::QuadSource source{plan.grid->Row(0), plan.grid->Row(1) - plan.grid->Row(0)};
        samples_.resize(area.w);
        if (level_ == VectorLevel::kAvx2) {
          vectors::BilinearPositionsAvx2(positions, from, to, texelU_.data(), texelV_.data());
          vectors::SampleQuadsAvx2(source, texelU_.data(), texelV_.data(), from, to,
                                   samples_.data());
        } else {
          vectors::BilinearPositionsSse2(positions, from, to, texelU_.data(), texelV_.data());
          vectors::SampleQuadsSse2(source, texelU_.data(), texelV_.data(), from, to,
                                   samples_.data());
        }
        WriteRun(write, out + from, samples_.data() + from, to - from, level_);
        continue;
      }
    }
#endif
    for (int i = from; i < to; ++i) {
      if constexpr (kBilinear) {
        const BilinearQuad quad = QuadAt(*plan.grid, texelU_[i], texelV_[i]);
        if (!quad.Transparent()) {
          write(out[i], quad.Sample());
        }
      } else {
        write(out[i], plan.grid->Row(texelV_[i])[texelU_[i]]);
      }
    }
  }
}

namespace {

// The pixels of the area whose centres land inside the frame of an unturned draw.
PixelRect AxisAlignedInside(const DrawPlan& plan, const PixelRect& area) {
  int left = 0, right = 0, top = 0, bottom = 0;
  FindInsideRun(
      area.x, Right(area), plan.frameWidth, [&](int x) { return AxisAlignedU(plan, x); }, &left,
      &right);
  FindInsideRun(
      area.y, Bottom(area), plan.frameHeight, [&](int y) { return AxisAlignedV(plan, y); }, &top,
      &bottom);
  return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

template <class Write>
void Rasterizer::PaintAxisAlignedNearest(const DrawPlan& plan, const PixelTarget& target,
                                         const PixelRect& area, Write write) {
  const PixelRect inside = AxisAlignedInside(plan, area);
  const int left = inside.x, right = Right(inside), top = inside.y, bottom = Bottom(inside);
  sampledPixels_ += Area(inside);
  texelColumns_.resize(std::max(right - left, 0));
  for (int x = left; x < right; ++x) {
    texelColumns_[x - left] = NearestTexel(AxisAlignedU(plan, x) * plan.levelScaleX);
  }
  for (int y = top; y < bottom; ++y) {
    const uint32_t* texels = plan.grid->Row(NearestTexel(AxisAlignedV(plan, y) * plan.levelScaleY));
    uint32_t* out = target.Row(y) + left;
    for (int i = 0; i < right - left; ++i) {
      write(out[i], texels[texelColumns_[i]]);
    }
  }
}

template <class Write>
void Rasterizer::PaintAxisAlignedBilinear(const DrawPlan& plan, const PixelTarget& target,
                                          const PixelRect& area, Write write) {
  const PixelRect inside = AxisAlignedInside(plan, area);
  const int left = inside.x, right = Right(inside), top = inside.y, bottom = Bottom(inside);
  if (left >= right || top >= bottom) {
    return;
  }
  sampledPixels_ += Area(inside);
  const std::size_t count = right - left;
  texelColumns_.resize(count);
  acrossWeights_.resize(count);
  keepWeights_.resize(count * 4);
  takeWeights_.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    const AxisSample across = BilinearAxis(
        GridCoordinate256(AxisAlignedU(plan, left + static_cast<int>(i)), plan.levelScaleX));
    texelColumns_[i] = across.first;
    acrossWeights_[i] = static_cast<int>(across.weight);
    std::fill_n(&keepWeights_[i * 4], 4, static_cast<uint16_t>(256 - across.weight));
    std::fill_n(&takeWeights_[i * 4], 4, static_cast<uint16_t>(across.weight));
  }
  // Each texel row is blended across once into a row of pixels and kept while the pixel rows
  // below still need it (a picture drawn larger uses each texel row for several pixel rows);
  // each pixel row then blends two of those down.
  leftTexels_.resize(count);
  rightTexels_.resize(count);
  blendedRow_.resize(count);
  for (AcrossRow& cached : acrossRows_) {
    cached.texelRow = INT_MIN;
    cached.pixels.resize(count);
  }
  // The slot holding texel row `texelRow` blended across, filled now if needed, never `keep`.
  const auto blendedAcross = [&](int texelRow, int keep) {
    for (int slot = 0; slot < 2; ++slot) {
      if (acrossRows_[slot].texelRow == texelRow) {
        return slot;
      }
    }
    const int slot = keep == 0 ? 1 : 0;
    const uint32_t* texels = plan.grid->Row(texelRow);
    acrossRows_[slot].texelRow = texelRow;
#if GLIMMERFALL_X86_VECTORS
    if (level_ == VectorLevel::kAvx2) {
      vectors::LerpAcrossAvx2(texels, plan.grid->Width() + 1, texelColumns_.data(),
                              acrossWeights_.data(), acrossRows_[slot].pixels.data(),
                              static_cast<int>(count));
      return slot;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
      leftTexels_[i] = texels[texelColumns_[i]];
      rightTexels_[i] = texels[texelColumns_[i] + 1];
    }
#if GLIMMERFALL_X86_VECTORS
    if (level_ != VectorLevel::kScalar) {
      vectors::LerpRowWeightedSse2(leftTexels_.data(), rightTexels_.data(), takeWeights_.data(),
                                   acrossRows_[slot].pixels.data(), static_cast<int>(count));
    } else
#endif
    {
      LerpRowsWeighted(leftTexels_.data(), rightTexels_.data(), keepWeights_.data(),
                       takeWeights_.data(), acrossRows_[slot].pixels.data(), count);
    }
    return slot;
  };
  for (int y = top; y < bottom; ++y) {
    const AxisSample down =
        BilinearAxis(GridCoordinate256(AxisAlignedV(plan, y), plan.levelScaleY));
    const int upperSlot = blendedAcross(down.first, -1);
    const int lowerSlot = blendedAcross(down.first + 1, upperSlot);
    const uint32_t* upper = acrossRows_[upperSlot].pixels.data();
    const uint32_t* lower = acrossRows_[lowerSlot].pixels.data();
#if GLIMMERFALL_X86_VECTORS
    // Opaque pictures are blended down straight into the surface, the alpha byte dropped.
    if (level_ != VectorLevel::kScalar && FusedThreshold(write) == 0) {
      if (level_ == VectorLevel::kAvx2) {
        vectors::LerpRowAvx2(upper, lower, down.weight, target.Row(y) + left,
                             static_cast<int>(count), kRgbMask);
      } else {
        vectors::LerpRowSse2(upper, lower, down.weight, target.Row(y) + left,
                             static_cast<int>(count), kRgbMask);
      }
      continue;
    }
#endif
    LerpRowsAt(level_, upper, lower, down.weight, blendedRow_.data(), count);
    WriteRun(write, target.Row(y) + left, blendedRow_.data(), static_cast<int>(count), level_);
  }
}

template <class Write>
void Rasterizer::PaintTile(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                           Write write) {
  sampledPixels_ += Area(area);
  texelColumns_.resize(area.w);
  for (int i = 0; i < area.w; ++i) {
    texelColumns_[i] = TileTexel(area.x + i, plan.originX, plan.frameWidth);
  }
  for (int y = area.y; y < Bottom(area); ++y) {
    const uint32_t* texels = plan.grid->Row(TileTexel(y, plan.originY, plan.frameHeight));
    uint32_t* out = target.Row(y) + area.x;
    for (int i = 0; i < area.w; ++i) {
      write(out[i], texels[texelColumns_[i]]);
    }
  }
}

void Rasterizer::Paint(const DrawPlan& plan, const PixelTarget& target, const PixelRect& clip,
                       bool plainOnly) {
  const PixelRect area = Intersection(plan.bounds, clip);
  if (IsEmpty(area)) {
    return;
  }
  level_ = plainOnly ? VectorLevel::kScalar : ActiveVectorLevel();
  switch (plan.command->kind) {
    case CommandKind::kClear:
      PaintClear(plan.command->clearColor, target, area);
      return;
    case CommandKind::kTile:
      WithWriter(plan, plainOnly, [&](auto write) { PaintTile(plan, target, area, write); });
      return;
    case CommandKind::kDraw:
      WithWriter(plan, plainOnly, [&](auto write) {
        if (plainOnly) {
          if (plan.bilinear) {
            PaintPlain<true>(plan, target, area, write);
          } else {
            PaintPlain<false>(plan, target, area, write);
          }
        } else if (!plan.axisAligned) {
          if (plan.bilinear) {
            PaintRotated<true>(plan, target, area, write);
          } else {
            PaintRotated<false>(plan, target, area, write);
          }
        } else if (plan.bilinear) {
          PaintAxisAlignedBilinear(plan, target, area, write);
        } else {
          PaintAxisAlignedNearest(plan, target, area, write);
        }
      });
      return;
  }
}

}  // namespace platform::graphics
