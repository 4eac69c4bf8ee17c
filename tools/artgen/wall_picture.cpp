/*
 * Paints the picture as three stacked layers: a shadow on the wall, a gilded box, and the
 * landscape over the middle of that box, so that a border of gilding is left as the frame. Colours
 * are worked out from the pixel's position alone, with the landscape's shapes tested from back to
 * front and later ones replacing earlier. PaintWall overwrites its pixels, so the picture has to
 * be painted after it.
 */
#include "tools/artgen/wall_picture.h"

#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"

namespace artgen {

namespace {

const Vec2 kCentre = {690.0f, 160.0f};
const Vec2 kOuterHalf = {72.0f, 54.0f};
constexpr float kFrameWidth = 10.0f;

// The painting: a snowy valley at dusk with dark firs and one lit cottage window.
Colour Landscape(Vec2 p) {
  const Vec2 local = p - kCentre;
  // Height is 0 at the top of the outer box and 1 at the bottom, since y grows downwards. The
  // frame hides the first and last 10 of the 108 units, so about 0.09 to 0.91 is seen.
  const float height = (local.y + kOuterHalf.y) / (2.0f * kOuterHalf.y);
  Colour colour = Lerp(FromHex(0x3d5a8c), FromHex(0xe0a070), SmoothStep(0.1f, 0.6f, height));
  const float hills =
      10.0f + 8.0f * std::sin(local.x * 0.05f) + 5.0f * std::sin(local.x * 0.13f + 2.0f);
  if (local.y > hills) {
    colour = Lerp(FromHex(0xc8c8d8), FromHex(0x8890b0), Clamp01((local.y - hills) / 30.0f));
  }
  // A few firs: narrow dark triangles standing on the hills.
  for (const float x : {-45.0f, -33.0f, 20.0f, 38.0f, 47.0f}) {
    // This repeats the hill curve at the fir's own x, so the two formulas must change together.
    // The extra 4 sinks the foot below the snow line.
    const float base =
        10.0f + 8.0f * std::sin(x * 0.05f) + 5.0f * std::sin(x * 0.13f + 2.0f) + 4.0f;
    const float tall = 22.0f + 0.2f * std::fabs(x);
    const float up = base - local.y;
    if (up > 0.0f && up < tall && std::fabs(local.x - x) < 0.28f * (tall - up)) {
      colour = FromHex(0x1c2a26);
    }
  }
  const Vec2 cottage = {-8.0f, 12.0f};
  if (std::fabs(local.x - cottage.x) < 9.0f && local.y > cottage.y - 6.0f &&
      local.y < cottage.y + 6.0f) {
    colour = FromHex(0x4a3020);
  }
  // The roof widens from a point at y = -2 to a half-width of about 10.8 at y = 7, overhanging
  // walls that are 9 either side.
  if (local.y < cottage.y - 5.0f && local.y > cottage.y - 14.0f &&
      std::fabs(local.x - cottage.x) < (local.y - (cottage.y - 14.0f)) * 1.2f) {
    colour = FromHex(0xdcdce8);
  }
  if (std::fabs(local.x - cottage.x + 3.0f) < 2.0f && std::fabs(local.y - cottage.y) < 2.0f) {
    colour = FromHex(0xffd070);
  }
  // Brush texture on the canvas.
  return colour * (0.9f + 0.18f * ValueNoise(p.x * 0.6f, p.y * 0.15f, 163));
}

// The landscape's shapes have hard edges, so each pixel averages a 3x3 grid of samples.
Colour SmoothedLandscape(Vec2 p) {
  Colour sum;
  for (int sy = -1; sy <= 1; ++sy) {
    for (int sx = -1; sx <= 1; ++sx) {
      sum += Landscape(p + Vec2{sx / 3.0f, sy / 3.0f});
    }
  }
  return sum * (1.0f / 9.0f);
}

}  // namespace

void PaintWallPicture(Raster& canvas) {
  const PixelBounds bounds = BoundsAround(kCentre - kOuterHalf, kCentre + kOuterHalf, 14.0f);
  CastShadow(
      canvas, bounds,
      [](Vec2 p) {
        return RoundedBoxDistance(p, kCentre + Vec2{5.0f, 6.0f}, kOuterHalf, 2.0f);
      },
      0.5f, 8.0f);
  // A gilded frame, its bevel lit from the lamp below left.
  PaintShape(
      canvas, bounds, [](Vec2 p) { return RoundedBoxDistance(p, kCentre, kOuterHalf, 2.0f); },
      [](Vec2 p) {
        const float inset = -RoundedBoxDistance(p, kCentre, kOuterHalf, 2.0f) / kFrameWidth;
        const Vec2 d = p - kCentre;
        // Dividing by the half sizes puts the split on the diagonal from top left to bottom right,
        // so the left and bottom sides are the bright ones at any frame shape.
        const bool facingLamp = d.x / kOuterHalf.x < d.y / kOuterHalf.y;
        const float bevel = std::sin(Clamp01(inset) * 3.14159f);
        return FromHex(0xb08838) * RoomLightAt(p) *
               (facingLamp ? 0.8f + 0.8f * bevel : 0.4f + 0.4f * bevel);
      });
  const Vec2 innerHalf = kOuterHalf - Vec2{kFrameWidth, kFrameWidth};
  PaintShape(
      canvas, bounds, [&](Vec2 p) { return RoundedBoxDistance(p, kCentre, innerHalf, 0.5f); },
      [](Vec2 p) { return SmoothedLandscape(p) * RoomLightAt(p) * 0.75f; });
}

}  // namespace artgen
