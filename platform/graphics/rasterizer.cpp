#include "platform/graphics/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform::graphics {
namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFFu;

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

// Bilinear: first down each of the two columns, then across.
uint32_t SampleBilinear(const TexelGrid& grid, double u, double v) {
  const AxisSample across = BilinearAxis(u, grid.width);
  const AxisSample down = BilinearAxis(v, grid.height);
  const uint32_t* top = grid.Row(down.first);
  const uint32_t* bottom = grid.Row(down.second);
  const uint32_t left = Lerp(top[across.first], bottom[across.first], down.weight);
  const uint32_t right = Lerp(top[across.second], bottom[across.second], down.weight);
  return Lerp(left, right, across.weight);
}

uint32_t SampleNearest(const TexelGrid& grid, double u, double v) {
  return grid.Row(NearestTexel(v, grid.height))[NearestTexel(u, grid.width)];
}

// The texel column (or row) of a tile that a pixel centre falls in.
int TileTexel(int index, double origin, int size) {
  double offset = std::fmod(CentreOffset(index, origin), static_cast<double>(size));
  if (offset < 0.0) {
    offset += size;
  }
  return NearestTexel(offset, size);
}

void PaintClear(uint32_t color, const PixelTarget& target, const PixelRect& area) {
  for (int y = area.y; y < Bottom(area); ++y) {
    std::fill_n(target.Row(y) + area.x, area.w, color);
  }
}

}  // namespace

template <bool kBilinear, class Write>
void Rasterizer::PaintGeneral(const DrawPlan& plan, const PixelTarget& target,
                              const PixelRect& area, Write write) {
  columnU_.resize(area.w);
  columnV_.resize(area.w);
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
  const TexelGrid& grid = *plan.grid;
  for (int j = 0; j < area.h; ++j) {
    uint32_t* out = target.Row(area.y + j) + area.x;
    for (int i = 0; i < area.w; ++i) {
      const double u = plan.handleX + (columnU_[i] + rowU_[j]);
      const double v = plan.handleY + (columnV_[i] + rowV_[j]);
      if (!(u >= 0.0 && u < plan.frameWidth && v >= 0.0 && v < plan.frameHeight)) {
        continue;
      }
      const double levelU = u * plan.levelScaleX;
      const double levelV = v * plan.levelScaleY;
      write(out[i],
            kBilinear ? SampleBilinear(grid, levelU, levelV) : SampleNearest(grid, levelU, levelV));
    }
  }
}

template <class Write>
void Rasterizer::PaintAxisAlignedNearest(const DrawPlan& plan, const PixelTarget& target,
                                         const PixelRect& area, Write write) {
  int left = 0, right = 0, top = 0, bottom = 0;
  FindInsideRun(
      area.x, Right(area), plan.frameWidth, [&](int x) { return AxisAlignedU(plan, x); }, &left,
      &right);
  FindInsideRun(
      area.y, Bottom(area), plan.frameHeight, [&](int y) { return AxisAlignedV(plan, y); }, &top,
      &bottom);
  const TexelGrid& grid = *plan.grid;
  texelColumns_.resize(std::max(right - left, 0));
  for (int x = left; x < right; ++x) {
    texelColumns_[x - left] = NearestTexel(AxisAlignedU(plan, x) * plan.levelScaleX, grid.width);
  }
  for (int y = top; y < bottom; ++y) {
    const uint32_t* texels =
        grid.Row(NearestTexel(AxisAlignedV(plan, y) * plan.levelScaleY, grid.height));
    uint32_t* out = target.Row(y) + left;
    for (int i = 0; i < right - left; ++i) {
      write(out[i], texels[texelColumns_[i]]);
    }
  }
}

template <class Write>
void Rasterizer::PaintAxisAlignedBilinear(const DrawPlan& plan, const PixelTarget& target,
                                          const PixelRect& area, Write write) {
  int left = 0, right = 0, top = 0, bottom = 0;
  FindInsideRun(
      area.x, Right(area), plan.frameWidth, [&](int x) { return AxisAlignedU(plan, x); }, &left,
      &right);
  FindInsideRun(
      area.y, Bottom(area), plan.frameHeight, [&](int y) { return AxisAlignedV(plan, y); }, &top,
      &bottom);
  if (left >= right || top >= bottom) {
    return;
  }
  const TexelGrid& grid = *plan.grid;
  columnSamples_.resize(right - left);
  int firstTexel = grid.width;
  int lastTexel = 0;
  for (int x = left; x < right; ++x) {
    const AxisSample sample = BilinearAxis(AxisAlignedU(plan, x) * plan.levelScaleX, grid.width);
    columnSamples_[x - left] = sample;
    firstTexel = std::min({firstTexel, sample.first, sample.second});
    lastTexel = std::max({lastTexel, sample.first, sample.second});
  }
  // Each row blends its two texel rows once per texel column, then each pixel blends across.
  verticalBlend_.resize(lastTexel - firstTexel + 1);
  for (int y = top; y < bottom; ++y) {
    const AxisSample down = BilinearAxis(AxisAlignedV(plan, y) * plan.levelScaleY, grid.height);
    const uint32_t* upper = grid.Row(down.first) + firstTexel;
    const uint32_t* lower = grid.Row(down.second) + firstTexel;
    for (std::size_t t = 0; t < verticalBlend_.size(); ++t) {
      verticalBlend_[t] = Lerp(upper[t], lower[t], down.weight);
    }
    const uint32_t* blended = verticalBlend_.data() - firstTexel;
    uint32_t* out = target.Row(y) + left;
    for (int i = 0; i < right - left; ++i) {
      const AxisSample& across = columnSamples_[i];
      write(out[i], Lerp(blended[across.first], blended[across.second], across.weight));
    }
  }
}

template <class Write>
void Rasterizer::PaintTile(const DrawPlan& plan, const PixelTarget& target, const PixelRect& area,
                           Write write) {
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
  switch (plan.command->kind) {
    case CommandKind::kClear:
      PaintClear(plan.command->clearColor, target, area);
      return;
    case CommandKind::kTile:
      WithWriter(plan, plainOnly, [&](auto write) { PaintTile(plan, target, area, write); });
      return;
    case CommandKind::kDraw:
      WithWriter(plan, plainOnly, [&](auto write) {
        if (plainOnly || !plan.axisAligned) {
          if (plan.bilinear) {
            PaintGeneral<true>(plan, target, area, write);
          } else {
            PaintGeneral<false>(plan, target, area, write);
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
