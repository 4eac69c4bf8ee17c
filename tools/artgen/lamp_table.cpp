/*
 * Paints a side table and its lamp back to front, so the order of the calls decides what hides
 * what. Each part is a signed distance paired with a colour shader, both handed to PaintShape, and
 * all are placed from the table top's centre or from fixed room rows. Wood, ceramic and brass are
 * scaled by the room light, while the shade, its rims and the ceramic's highlight carry their own
 * brightness.
 */
#include "tools/artgen/lamp_table.h"

#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

constexpr float kTopRadiusX = 52.0f;
constexpr float kTopRadiusY = 9.0f;
constexpr float kTopThickness = 6.0f;
constexpr float kFootY = 442.0f;
constexpr float kShadeTop = 228.0f;
constexpr float kShadeBottom = 300.0f;
constexpr float kShadeTopHalf = 30.0f;
constexpr float kShadeBottomHalf = 54.0f;

const Vec2 kTop = layout::kTableTop;

// Polished walnut: a dark grain that runs along the table top.
Colour Walnut(Vec2 p) {
  // Dividing x by 30 but y by 1.5 stretches the noise twenty times longer sideways, which turns
  // blobs into grain.
  const float grain = TextureNoise(p.x / 30.0f, p.y / 1.5f, 3, 131);
  return Lerp(FromHex(0x5a2e16), FromHex(0x2e160a), grain) * RoomLightAt(p);
}

// A turned column: its radius at a row between the top and the foot.
float ColumnHalfWidth(float y) {
  const float t = (y - kTop.y) / (kFootY - kTop.y);
  // Two Gaussian swellings on a radius of 5: about 8.5 at t = 0.3 and about 7 at t = 0.75.
  return 5.0f + 3.5f * std::exp(-std::pow((t - 0.3f) / 0.12f, 2.0f)) +
         2.0f * std::exp(-std::pow((t - 0.75f) / 0.1f, 2.0f));
}

void PaintTable(Raster& canvas) {
  const Vec2 foot = {kTop.x, kFootY};
  // The shadow multiplies what is already on the canvas, so it must come before the foot and
  // column or it would darken them too.
  CastShadow(
      canvas, BoundsAround(foot, 70.0f),
      [&](Vec2 p) {
        return EllipseDistance(p, foot + Vec2{6.0f, 3.0f}, 46.0f, 8.0f);
      },
      0.6f, 10.0f);
  PaintShape(
      canvas, BoundsAround(kTop, {kTop.x, kFootY}, 14.0f),
      [](Vec2 p) {
        if (p.y < kTop.y || p.y > kFootY) {
          // Any distance well beyond the soft edge gives zero coverage; the blunt ends this leaves
          // are covered by the foot and the top painted later.
          return 100.0f;
        }
        return std::fabs(p.x - kTop.x) - ColumnHalfWidth(p.y);
      },
      [](Vec2 p) {
        const float round = (p.x - kTop.x) / ColumnHalfWidth(p.y);
        // Brightest at round = -0.4, left of the middle, with factor 1.4; it falls to about 1.08
        // at the left edge and 0.5 at the right.
        return Walnut(p) * (0.5f + 0.9f * Clamp01(1.0f - (round + 0.4f) * (round + 0.4f)));
      });
  PaintShape(
      canvas, BoundsAround(foot, 30.0f),
      [&](Vec2 p) { return EllipseDistance(p, foot, 24.0f, 5.0f); },
      [&](Vec2 p) { return Walnut(p) * (p.y < foot.y ? 1.2f : 0.6f); });
  // The top's rim, then its upper face lit by the lamp above.
  PaintShape(
      canvas, BoundsAround(kTop, kTopRadiusX + 2.0f),
      [](Vec2 p) {
        const float lower =
            EllipseDistance(p, kTop + Vec2{0.0f, kTopThickness}, kTopRadiusX, kTopRadiusY);
        // The smaller distance joins two shapes: the lower ellipse and a box that fills the sides
        // between it and the upper face.
        return std::min(
            lower, std::max(std::fabs(p.x - kTop.x) - kTopRadiusX,
                            std::fabs(p.y - kTop.y - 0.5f * kTopThickness) - 0.5f * kTopThickness));
      },
      [](Vec2 p) { return Walnut(p) * 0.55f; });
  PaintShape(
      canvas, BoundsAround(kTop, kTopRadiusX + 2.0f),
      [](Vec2 p) { return EllipseDistance(p, kTop, kTopRadiusX, kTopRadiusY); },
      [](Vec2 p) {
        const float pool = std::exp(-std::pow((p.x - kTop.x) / 40.0f, 2.0f));
        return Walnut(p) * (1.1f + 0.8f * pool);
      });
}

float ShadeDistance(Vec2 p) {
  // Clamping t keeps half between 30 and 54, so the division below never meets zero. Halfway down,
  // at y = 264, half is 42.
  const float t = Clamp01((p.y - kShadeTop) / (kShadeBottom - kShadeTop));
  const float half = kShadeTopHalf + t * (kShadeBottomHalf - kShadeTopHalf);
  // The largest distance intersects the sides, top and bottom. The bottom edge sags by 3 in the
  // middle and by nothing at the sides, so the opening looks round.
  return std::max(
      std::fabs(p.x - kTop.x) - half,
      std::max(kShadeTop - p.y,
               p.y - kShadeBottom - 3.0f * (1.0f - std::pow((p.x - kTop.x) / half, 2.0f))));
}

void PaintLamp(Raster& canvas) {
  // A glazed ceramic body with a short brass neck.
  const Vec2 belly = {kTop.x, kTop.y - 24.0f};
  PaintShape(
      canvas, BoundsAround(belly, 26.0f),
      [&](Vec2 p) { return EllipseDistance(p, belly, 17.0f, 21.0f); },
      [&](Vec2 p) {
        // Both axes are divided by the horizontal radius, so d.y runs to about 1.24 at the top and
        // bottom of the body.
        const Vec2 d = (p - belly) * (1.0f / 17.0f);
        const float lit = Clamp01(0.35f - 0.6f * d.y + 0.2f * d.x);
        const float glint =
            std::exp(-Dot(d - Vec2{-0.35f, -0.45f}, d - Vec2{-0.35f, -0.45f}) * 30.0f);
        return FromHex(0x1f5048) * RoomLightAt(p) * (0.4f + lit) + Colour{1.6f, 1.2f, 0.7f} * glint;
      });
  const Vec2 neckTop = {kTop.x, kShadeBottom - 4.0f};
  // Ends 3 units inside the body, while the upper end is hidden by the shade painted afterwards,
  // so no gap shows at either joint.
  const Vec2 neckBottom = {kTop.x, belly.y - 18.0f};
  PaintShape(
      canvas, BoundsAround(neckTop, neckBottom, 6.0f),
      [&](Vec2 p) { return CapsuleDistance(p, neckTop, neckBottom, 3.0f); },
      [](Vec2 p) { return FromHex(0xb08a3c) * RoomLightAt(p) * (p.x < kTop.x ? 1.4f : 0.8f); });
  // Light scattered round the shade, behind the shade itself.
  AddGlow(canvas, layout::kLampBulb, {0.35f, 0.2f, 0.08f}, 45.0f);
  // The shade glows from the bulb inside, brightest low down where the bulb is nearest.
  PaintShape(canvas,
             BoundsAround({kTop.x - kShadeBottomHalf, kShadeTop},
                          {kTop.x + kShadeBottomHalf, kShadeBottom}, 6.0f),
             ShadeDistance, [](Vec2 p) {
               const Vec2 d = p - layout::kLampBulb;
               // Falls from 1 at the bulb to about 0.61 at 30 units, taking the brightness factor
               // from 1.25 to about 0.92.
               const float nearBulb = std::exp(-Dot(d, d) / (2.0f * 30.0f * 30.0f));
               const float pleat = 0.9f + 0.1f * std::sin((p.x - kTop.x) * 0.9f);
               const float cloth = 0.93f + 0.07f * TextureNoise(p.x * 1.3f, p.y * 0.4f, 1, 137);
               const float edge = std::fabs((p.x - kTop.x) / kShadeBottomHalf);
               return Colour{1.0f, 0.46f, 0.15f} * (0.4f + 0.85f * nearBulb) * pleat * cloth *
                      (1.0f - 0.35f * edge * edge);
             });
  for (const float rimY : {kShadeTop + 1.0f, kShadeBottom + 1.0f}) {
    // The rows are 229 and 301, so only the first is above kShadeBottom and takes the narrow
    // width.
    const float half = rimY < kShadeBottom ? kShadeTopHalf : kShadeBottomHalf;
    PaintShape(
        canvas, BoundsAround({kTop.x - half, rimY}, {kTop.x + half, rimY}, 3.0f),
        [&](Vec2 p) {
          return CapsuleDistance(p, {kTop.x - half, rimY}, {kTop.x + half, rimY}, 1.3f);
        },
        [](Vec2) {
          return Colour{0.9f, 0.5f, 0.2f};
        });
  }
}

}  // namespace

void PaintLampTable(Raster& canvas) {
  PaintTable(canvas);
  PaintLamp(canvas);
}

}  // namespace artgen
