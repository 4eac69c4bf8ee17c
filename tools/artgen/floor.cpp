#include "tools/artgen/floor.h"

#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

// Floor plane: a row's depth is kDepthScale / (row - horizon); columns spread by kFocal / depth.
constexpr float kDepthScale = 1500.0f;
constexpr float kFocal = 600.0f;
constexpr float kBoardWidth = 0.5f;
constexpr float kBoardLength = 4.0f;

const Vec2 kRugCentre = {360.0f, 528.0f};
constexpr float kRugRadiusX = 255.0f;
constexpr float kRugRadiusY = 50.0f;

struct FloorPoint {
  float across;  // world units to the right of the vanishing point
  float depth;   // world units into the room
};

FloorPoint ToFloor(Vec2 p) {
  const float depth = kDepthScale / (p.y - layout::kVanishingPoint.y);
  return {(p.x - layout::kVanishingPoint.x) * depth / kFocal, depth};
}

Colour Board(Vec2 p) {
  const FloorPoint f = ToFloor(p);
  const float boardPosition = f.across / kBoardWidth;
  const int board = static_cast<int>(std::floor(boardPosition));
  const float stagger = LatticeNoise(board, 0, 31) * kBoardLength;
  const float lengthPosition = (f.depth + stagger) / kBoardLength;
  const int plank = static_cast<int>(std::floor(lengthPosition));
  const float pixelsPerUnit = kFocal / f.depth;
  // Screen distances to the nearest seam along and across the boards.
  const float sideSeam =
      std::fabs(boardPosition - std::round(boardPosition)) * kBoardWidth * pixelsPerUnit;
  const float rowHeight = kDepthScale / (f.depth * f.depth);  // rows per unit of depth
  const float endSeam =
      std::fabs(lengthPosition - std::round(lengthPosition)) * kBoardLength * rowHeight;

  const float tone = 0.78f + 0.4f * LatticeNoise(board, plank, 37);
  const float grain = TextureNoise(boardPosition * 9.0f, f.depth * 1.1f + plank * 7.0f, 4, 41);
  const float streaks = ValueNoise(boardPosition * 40.0f, f.depth * 0.4f, 43);
  Colour wood = Lerp(FromHex(0x8c4f24), FromHex(0x5e2e12), grain * 0.9f + streaks * 0.3f);
  wood = wood * tone;
  const float seam = std::min(Clamp01(sideSeam - 0.2f), Clamp01(endSeam + 0.3f));
  return wood * (0.35f + 0.65f * seam);
}

// Varnish mirrors the lamp and the tree lights as soft streaks running down the floor.
Colour Sheen(Vec2 p) {
  const float below = p.y - layout::kFloorLineY;
  const float lamp =
      std::exp(-std::pow((p.x - layout::kLampBulb.x) / 34.0f, 2.0f)) * std::exp(-below / 120.0f);
  const float tree =
      std::exp(-std::pow((p.x - layout::kTreeAxisX) / 120.0f, 2.0f)) * std::exp(-below / 90.0f);
  return Colour{0.5f, 0.28f, 0.12f} * lamp + Colour{0.22f, 0.13f, 0.07f} * tree;
}

Colour RugPattern(Vec2 p) {
  const Vec2 d = p - kRugCentre;
  const float t = Length({d.x / kRugRadiusX, d.y / kRugRadiusY});
  const float angle = std::atan2(d.y / kRugRadiusY, d.x / kRugRadiusX);
  const Colour field = FromHex(0x7a1c16);
  const Colour cream = FromHex(0xd9b98a);
  const Colour navy = FromHex(0x1f2a44);
  const Colour gold = FromHex(0xb8862e);
  Colour colour = field;
  if (t > 0.88f) {
    // A navy border with a ring of small cream lozenges.
    const float lozenge = std::fabs(std::sin(angle * 40.0f)) * 0.05f + std::fabs(t - 0.94f);
    colour = lozenge < 0.025f ? cream : navy;
  } else if (t > 0.8f) {
    colour = cream;
  } else if (t > 0.74f) {
    colour = gold;
  } else if (t < 0.3f) {
    const float star = 0.22f + 0.06f * std::cos(angle * 8.0f);
    colour = t < star ? navy : (t < star + 0.05f ? cream : field);
  } else {
    // A ring of small lozenges on the red field.
    const float lozenge = std::fabs(std::sin(angle * 14.0f)) * 0.12f + std::fabs(t - 0.52f);
    colour = lozenge < 0.07f ? gold : field;
  }
  const float pile = 0.85f + 0.3f * TextureNoise(p.x / 1.5f, p.y / 1.5f, 2, 53);
  return colour * pile;
}

float RugDistance(Vec2 p) {
  return EllipseDistance(p, kRugCentre, kRugRadiusX, kRugRadiusY);
}

}  // namespace

void PaintFloor(Raster& canvas) {
  const int top = static_cast<int>(layout::kFloorLineY);
  const PixelBounds room = canvas.RoomBounds();
  AdjustPixels(canvas, {room.x0, top, room.x1, room.y1}, [](Vec2 p, Colour& pixel) {
    if (p.y < layout::kFloorLineY) {
      return;
    }
    // Where floor meets wall less light reaches: a soft dark band along the join.
    const float corner = 0.55f + 0.45f * SmoothStep(0.0f, 14.0f, p.y - layout::kFloorLineY);
    pixel = Board(p) * RoomLightAt(p) * corner + Sheen(p);
  });
}

void PaintRug(Raster& canvas) {
  const PixelBounds bounds = BoundsAround(kRugCentre - Vec2{kRugRadiusX, kRugRadiusY},
                                          kRugCentre + Vec2{kRugRadiusX, kRugRadiusY}, 8.0f);
  // The rug's thickness: a soft shadow just beyond its edge.
  CastShadow(
      canvas, bounds,
      [](Vec2 p) {
        return RugDistance(p - Vec2{0.0f, 2.5f}) - 1.5f;
      },
      0.45f, 4.0f);
  PaintShape(canvas, bounds, RugDistance, [](Vec2 p) { return RugPattern(p) * RoomLightAt(p); });
  // Fringe at the two ends, where the rug's edge turns away from us.
  for (int side = -1; side <= 1; side += 2) {
    for (int strand = -9; strand <= 9; ++strand) {
      const float y = kRugCentre.y + strand * (kRugRadiusY * 0.07f);
      const float rim =
          kRugRadiusX * std::sqrt(1.0f - std::pow((y - kRugCentre.y) / kRugRadiusY, 2.0f));
      const Vec2 root = {kRugCentre.x + side * rim, y};
      const Vec2 tip = root + Vec2{side * 9.0f, 1.5f};
      const Colour thread = FromHex(0xd9c39a) * RoomLightAt(root);
      PaintShape(
          canvas, BoundsAround(root, tip, 2.0f),
          [&](Vec2 p) { return CapsuleDistance(p, root, tip, 0.6f); },
          [&](Vec2) { return thread; });
    }
  }
}

}  // namespace artgen
