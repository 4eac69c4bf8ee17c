/*
 * Paints the night window and its curtains onto a shared canvas. PaintWindow works from the wall
 * towards the viewer: shadow, wooden slab, the view through the glass, snow, then the sill.
 * PaintCurtains has to follow it, because the cloth covers parts of the frame. Shapes are distance
 * functions, negative inside, and one curtain outline serves both sides by mirroring points about
 * kWindowCentre. Room y grows downwards, so a larger y is lower.
 */
#include "tools/artgen/window.h"

#include <cmath>

#include "platform/support/random.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

constexpr float kFrameWidth = 9.0f;
constexpr float kMullionHalf = 3.5f;
constexpr float kCurtainTop = 60.0f;
constexpr float kCurtainBottom = layout::kFloorLineY - 3.0f;
constexpr float kTieBackY = 262.0f;
constexpr float kRodY = 56.0f;

const Vec2 kWindowCentre = LerpPoint(layout::kWindowLow, layout::kWindowHigh, 0.5f);
const Vec2 kWindowHalf = (layout::kWindowHigh - layout::kWindowLow) * 0.5f;

// Snowy hills and the night above them, seen through the glass.
Colour NightOutside(Vec2 p) {
  const float height =
      (p.y - layout::kWindowLow.y) / (layout::kWindowHigh.y - layout::kWindowLow.y);
  Colour sky = Lerp(FromHex(0x0a1433), FromHex(0x23386b), height);
  const float hill = 250.0f + 18.0f * std::sin(p.x * 0.021f) + 9.0f * std::sin(p.x * 0.063f + 1.0f);
  const float nearHill = 292.0f + 10.0f * std::sin(p.x * 0.034f + 2.0f);
  // The near hill is tested first because it hides the far one wherever both cover the point.
  if (p.y > nearHill) {
    sky = FromHex(0x5b6f9c) * (0.9f + 0.15f * TextureNoise(p.x / 9.0f, p.y / 3.0f, 1, 61));
  } else if (p.y > hill) {
    sky = FromHex(0x33457a) * (0.85f + 0.2f * TextureNoise(p.x / 7.0f, p.y / 4.0f, 1, 67));
  }
  const int cellX = static_cast<int>(std::floor(p.x / 7.0f));
  const int cellY = static_cast<int>(std::floor(p.y / 7.0f));
  // Stars sit on a grid of 7-unit cells, and a cell has one only if its noise tops 0.93. Two more
  // seeds offset the star from the cell's corner; a point looks only at its own cell. The 8-unit
  // gap keeps stars clear of the far hill's crest.
  if (p.y < hill - 8.0f && LatticeNoise(cellX, cellY, 71) > 0.93f) {
    const Vec2 star = {(cellX + LatticeNoise(cellX, cellY, 73)) * 7.0f,
                       (cellY + LatticeNoise(cellX, cellY, 79)) * 7.0f};
    const float twinkle = std::exp(-Dot(p - star, p - star) * 1.5f);
    sky += Colour{0.5f, 0.55f, 0.7f} * twinkle;
  }
  // Frost creeping in from the pane corners.
  const Vec2 fromCentre = p - kWindowCentre;
  // The sum is 0 at the centre, 1 at the middle of a side and 2 in a corner, so a frost that
  // starts at 1.45 stays near the corners.
  const float corner =
      std::fabs(fromCentre.x) / kWindowHalf.x + std::fabs(fromCentre.y) / kWindowHalf.y;
  const float frost = SmoothStep(1.45f, 1.95f, corner) *
                      (0.6f + 0.4f * TextureNoise(p.x / 4.0f, p.y / 4.0f, 3, 83));
  return Lerp(sky, {0.35f, 0.42f, 0.6f}, frost * 0.7f);
}

// Distance to the glass: the inner box with a cross of bars cut out. At the window's centre
// mullion is -3.5, so the result is 3.5, outside the glass, and the wood stays visible.
float PaneDistance(Vec2 p) {
  const Vec2 d = p - kWindowCentre;
  const float outer =
      RoundedBoxDistance(p, kWindowCentre, kWindowHalf - Vec2{kFrameWidth, kFrameWidth}, 1.0f);
  const float mullion = std::min(std::fabs(d.x), std::fabs(d.y)) - kMullionHalf;
  return std::max(outer, -mullion);
}

void PaintSnowfall(Raster& canvas) {
  // The fixed seed repeats the same snow on each run. Braces below fix the order of the draws, x
  // before y, so an extra draw would move the later flakes.
  platform::Random random(97);
  for (int flake = 0; flake < 140; ++flake) {
    const Vec2 at = {
        static_cast<float>(random.RealBetween(layout::kWindowLow.x, layout::kWindowHigh.x)),
        static_cast<float>(random.RealBetween(layout::kWindowLow.y, layout::kWindowHigh.y))};
    const float size = static_cast<float>(random.RealBetween(0.5, 1.3));
    // Taking the larger distance keeps only the part of a flake that lies on glass, so none
    // crosses the bars.
    PaintShape(
        canvas, BoundsAround(at, 3.0f),
        [&](Vec2 p) { return std::max(CircleDistance(p, at, size), PaneDistance(p)); },
        [](Vec2) {
          return Colour{0.55f, 0.6f, 0.75f};
        },
        0.8f, 1.2f);
  }
}

Colour PaintedWood(Vec2 p) {
  return FromHex(0xd6c2a0) * RoomLightAt(p);
}

// The inner edge of the left curtain, gathered at the tie-back; the right one mirrors it.
float CurtainInnerEdge(float y) {
  if (y < kTieBackY) {
    return 130.0f - 34.0f * SmoothStep(kCurtainTop, kTieBackY, y);
  }
  const float below = (y - kTieBackY) / (kCurtainBottom - kTieBackY);
  return 96.0f + 50.0f * std::sqrt(below);
}

constexpr float kCurtainOuterEdge = 40.0f;

// The left curtain's shape at a point already mirrored into its half of the window.
float CurtainDistance(Vec2 p) {
  const float hem = kCurtainBottom + 2.0f * std::sin(p.x * 0.3f);
  return std::max(
      {kCurtainOuterEdge - p.x, p.x - CurtainInnerEdge(p.y), kCurtainTop - p.y, p.y - hem});
}

// p is the real point and mirroredX its place on the left curtain. Folds follow mirroredX and so
// match on both sides, while room light and weave use p and differ.
Colour Velvet(Vec2 p, float mirroredX) {
  const float inner = CurtainInnerEdge(p.y);
  // 0 at the outer edge and 1 at the inner one, so the same 4.5 folds squeeze into 56 units at the
  // tie-back and spread over 106 at the bottom.
  const float across = (mirroredX - kCurtainOuterEdge) / (inner - kCurtainOuterEdge);
  // Deep folds that bunch together at the tie-back.
  const float wobble = 0.6f * ValueNoise(p.y / 60.0f, mirroredX / 25.0f, 89);
  const float fold = 0.5f + 0.5f * std::sin(across * 6.2832f * 4.5f + wobble * 3.0f);
  // The sixth power keeps the sheen to the fold crests: a fold of 0.5 leaves less than 0.01.
  const float sheen = std::pow(fold, 6.0f) * 0.6f;
  const float weave = 0.9f + 0.2f * TextureNoise(p.x * 0.9f, p.y * 0.9f, 1, 91);
  const Colour cloth = FromHex(0x801a22);
  Colour lit = cloth * (0.35f + 0.75f * fold) * weave * RoomLightAt(p);
  lit += Colour{0.25f, 0.08f, 0.05f} * sheen * RoomLightAt(p).r;
  // The edge towards the window catches a little cold light from outside.
  const float moonlit = SmoothStep(6.0f, 0.0f, inner - mirroredX);
  return lit + Colour{0.02f, 0.03f, 0.07f} * moonlit;
}

void PaintTieBack(Raster& canvas, float mirroredSide) {
  const float x0 = kCurtainOuterEdge - 4.0f;
  const float x1 = CurtainInnerEdge(kTieBackY) + 3.0f;
  const float centreX = kWindowCentre.x + mirroredSide * (0.5f * (x0 + x1) - kWindowCentre.x);
  const Vec2 centre = {centreX, kTieBackY};
  const Vec2 half = {0.5f * (x1 - x0), 5.0f};
  PaintShape(
      canvas, BoundsAround(centre, 40.0f),
      [&](Vec2 p) { return RoundedBoxDistance(p, centre, half, 4.0f); },
      [&](Vec2 p) {
        const float round = 1.0f - std::pow((p.y - kTieBackY) / 5.0f, 2.0f);
        return FromHex(0xb88a2e) * (0.4f + 0.9f * round) * RoomLightAt(p);
      });
}

}  // namespace

void PaintWindow(Raster& canvas) {
  const PixelBounds bounds = BoundsAround(layout::kWindowLow, layout::kWindowHigh, 14.0f);
  // The recess of the frame throws a soft shadow onto the wall round it.
  CastShadow(
      canvas, bounds,
      [](Vec2 p) {
        return RoundedBoxDistance(p, kWindowCentre + Vec2{3.0f, 4.0f}, kWindowHalf, 2.0f);
      },
      0.5f, 8.0f);
  // A full slab goes down first; the glass painted next leaves the frame and bars as the wood it
  // doesn't cover.
  PaintShape(
      canvas, bounds,
      [](Vec2 p) { return RoundedBoxDistance(p, kWindowCentre, kWindowHalf, 2.0f); }, PaintedWood);
  PaintShape(canvas, bounds, PaneDistance, NightOutside);
  PaintSnowfall(canvas);
  const Vec2 sillCentre = {kWindowCentre.x, layout::kWindowHigh.y + 4.0f};
  // The sill reaches 10 units past the frame on each side, within the 14-unit margin of bounds; a
  // sill wider than that margin would be cut off.
  PaintShape(
      canvas, bounds,
      [&](Vec2 p) {
        return RoundedBoxDistance(p, sillCentre, {kWindowHalf.x + 10.0f, 6.0f}, 2.0f);
      },
      [&](Vec2 p) { return PaintedWood(p) * (p.y < sillCentre.y - 2.0f ? 1.2f : 0.75f); });
}

void PaintCurtains(Raster& canvas) {
  for (float side : {-1.0f, 1.0f}) {
    // Points of the right curtain are mirrored about the window's middle onto the left one.
    auto mirrored = [side](Vec2 p) {
      // The window's middle is at x 215, so a point at 390 becomes 40, the curtain's outer edge.
      return side < 0 ? p : Vec2{2.0f * kWindowCentre.x - p.x, p.y};
    };
    const PixelBounds bounds =
        side < 0 ? PixelBounds{30, 50, 160, 405} : PixelBounds{270, 50, 400, 405};
    PaintShape(
        canvas, bounds, [&](Vec2 p) { return CurtainDistance(mirrored(p)); },
        [&](Vec2 p) { return Velvet(p, mirrored(p).x); });
    PaintTieBack(canvas, side);
  }
  const Colour bronze = FromHex(0x5a3a1a);
  PaintShape(
      canvas, BoundsAround(Vec2{30.0f, kRodY}, Vec2{400.0f, kRodY}, 8.0f),
      [](Vec2 p) {
        return CapsuleDistance(p, {38.0f, kRodY}, {392.0f, kRodY}, 3.0f);
      },
      [&](Vec2 p) { return bronze * (p.y < kRodY - 1.0f ? 2.2f : 0.9f) * RoomLightAt(p); });
  for (float x : {32.0f, 398.0f}) {
    const Vec2 finial = {x, kRodY};
    PaintShape(
        canvas, BoundsAround(finial, 8.0f), [&](Vec2 p) { return CircleDistance(p, finial, 6.0f); },
        [&](Vec2 p) {
          // The highlight is centred 2 units up and left of the middle and fades out 7 units away;
          // squaring it below tightens the spot.
          const float lit = Clamp01(1.0f - Length(p - finial - Vec2{-2.0f, -2.0f}) / 7.0f);
          return bronze * (0.6f + 2.5f * lit * lit) * RoomLightAt(p);
        });
  }
}

}  // namespace artgen
