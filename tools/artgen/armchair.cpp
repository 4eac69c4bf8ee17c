#include "tools/artgen/armchair.h"

#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"

namespace artgen {

namespace {

const Vec2 kBackCentre = {688.0f, 372.0f};
const Vec2 kBackHalf = {92.0f, 88.0f};
const Vec2 kSeatCentre = {688.0f, 458.0f};
const Vec2 kSeatHalf = {82.0f, 22.0f};
const Vec2 kBaseCentre = {688.0f, 502.0f};
const Vec2 kBaseHalf = {112.0f, 26.0f};
const Vec2 kLeftArm = {598.0f, 450.0f};
const Vec2 kRightArm = {780.0f, 450.0f};
const Vec2 kArmHalf = {27.0f, 58.0f};
constexpr float kFloorContactY = 538.0f;

// Velvet: darker where the pile is pressed, a sheen where it turns away from us.
Colour Velvet(Vec2 p, float puff) {
  const float pile = 0.88f + 0.24f * TextureNoise(p.x / 2.0f, p.y / 2.0f, 3, 151);
  const Colour cloth = FromHex(0x2c5b3c);
  const float sheen = std::pow(1.0f - puff, 4.0f) * 0.3f;
  return (cloth * (0.3f + 0.85f * puff) + Colour{0.12f, 0.16f, 0.1f} * sheen) * pile *
         RoomLightAt(p);
}

// How far a point sits inside a cushion, eased: 0 at its edge, 1 on its crown.
float Puff(float distanceInside, float depth) {
  return SmoothStep(0.0f, depth, -distanceInside);
}

float BackDistance(Vec2 p) {
  return RoundedBoxDistance(p, kBackCentre, kBackHalf, 42.0f);
}

// Deep buttoned tufting: buttons on a diamond grid pull the velvet into creases running from
// button to button, and each diamond between them puffs up.
float Tufting(Vec2 p) {
  const Vec2 half = {19.0f, 16.0f};  // half the grid: buttons sit where both u and v are even
  const float u = (p.x - kBackCentre.x) / half.x + (p.y - kBackCentre.y) / half.y;
  const float v = (p.x - kBackCentre.x) / half.x - (p.y - kBackCentre.y) / half.y;
  const float pixelsPerStep = 1.0f / std::sqrt(1.0f / (half.x * half.x) + 1.0f / (half.y * half.y));
  const float toCreaseU = std::fabs(u - 2.0f * std::round(u / 2.0f)) * pixelsPerStep;
  const float toCreaseV = std::fabs(v - 2.0f * std::round(v / 2.0f)) * pixelsPerStep;
  const float toCrease = std::min(toCreaseU, toCreaseV);
  const float button = std::max(toCreaseU, toCreaseV);
  const float puff = 0.35f + 0.65f * SmoothStep(0.0f, 10.0f, toCrease);
  return button < 2.5f ? 0.2f : puff;
}

// A cushioned part seen from above eye level: its upper face catches the light, its front face
// (below `faceY`) turns away into shade, with a piped seam between them.
void PaintPart(Raster& canvas, Vec2 centre, Vec2 half, float corner, float depth, float faceY) {
  PaintShape(
      canvas, BoundsAround(centre - half, centre + half, 2.0f),
      [&](Vec2 p) { return RoundedBoxDistance(p, centre, half, corner); },
      [&](Vec2 p) {
        const float turn = 1.15f - 0.5f * SmoothStep(faceY - 4.0f, faceY + 6.0f, p.y);
        const float piping = std::exp(-std::pow((p.y - faceY) / 1.2f, 2.0f));
        const float puff = Puff(RoundedBoxDistance(p, centre, half, corner), depth);
        return Velvet(p, Clamp01(puff * turn + 0.35f * piping));
      });
}

// A tartan cushion propped against the back of the seat.
void PaintCushion(Raster& canvas) {
  const Vec2 centre = {662.0f, 418.0f};
  const float tilt = 0.2f;
  auto local = [&](Vec2 p) { return RotateOnScreen(p - centre, -tilt); };
  auto distance = [&](Vec2 p) {
    const Vec2 q = local(p);
    // Plump: the sides bow outwards between the corners.
    const float bulge =
        3.0f * (1.0f - std::pow(std::min(std::fabs(q.x), std::fabs(q.y)) / 30.0f, 2.0f));
    return RoundedBoxDistance(q, {}, {30.0f + bulge, 28.0f + bulge}, 10.0f);
  };
  PaintShape(canvas, BoundsAround(centre, 48.0f), distance, [&](Vec2 p) {
    const Vec2 q = local(p);
    const float bandX = std::fabs(std::sin(q.x * 0.2f));
    const float bandY = std::fabs(std::sin(q.y * 0.2f));
    Colour cloth = FromHex(0x9c1c1c);
    if (bandX < 0.25f || bandY < 0.25f) {
      cloth = FromHex(0x1c3a24);
    }
    if (std::fabs(std::sin(q.x * 0.4f + 0.8f)) < 0.08f ||
        std::fabs(std::sin(q.y * 0.4f + 0.8f)) < 0.08f) {
      cloth = FromHex(0xd8b860);
    }
    const float puff = SmoothStep(0.0f, 16.0f, -distance(p));
    return cloth * RoomLightAt(p) * (0.35f + 0.85f * puff) * (1.05f - 0.3f * q.x / 30.0f);
  });
}

void PaintLegs(Raster& canvas) {
  for (const float x : {kBaseCentre.x - kBaseHalf.x + 14.0f, kBaseCentre.x + kBaseHalf.x - 14.0f}) {
    const Vec2 top = {x, kBaseCentre.y + kBaseHalf.y - 4.0f};
    const Vec2 bottom = {x + 2.0f, kFloorContactY};
    PaintShape(
        canvas, BoundsAround(top, bottom, 8.0f),
        [&](Vec2 p) { return CapsuleDistance(p, top, bottom, 5.0f); },
        [&](Vec2 p) { return FromHex(0x3a1d0c) * RoomLightAt(p) * (p.x < x ? 1.3f : 0.6f); });
  }
}

}  // namespace

void PaintArmchair(Raster& canvas) {
  CastShadow(
      canvas, BoundsAround({560.0f, 500.0f}, {800.0f, 560.0f}, 10.0f),
      [](Vec2 p) {
        return EllipseDistance(p, {690.0f, kFloorContactY}, 128.0f, 14.0f);
      },
      0.7f, 14.0f);
  PaintLegs(canvas);
  PaintShape(canvas, BoundsAround(kBackCentre - kBackHalf, kBackCentre + kBackHalf, 2.0f),
             BackDistance,
             [](Vec2 p) { return Velvet(p, Puff(BackDistance(p), 30.0f) * Tufting(p)); });
  PaintPart(canvas, kSeatCentre, kSeatHalf, 14.0f, 14.0f, kSeatCentre.y - 2.0f);
  PaintCushion(canvas);
  PaintPart(canvas, kBaseCentre, kBaseHalf, 12.0f, 12.0f, kBaseCentre.y - kBaseHalf.y + 5.0f);
  for (const Vec2 arm : {kLeftArm, kRightArm}) {
    PaintPart(canvas, arm, kArmHalf, 22.0f, 20.0f, arm.y - kArmHalf.y + 30.0f);
    // The rolled front of the arm.
    const Vec2 scroll = arm - Vec2{0.0f, kArmHalf.y - 22.0f};
    PaintShape(
        canvas, BoundsAround(scroll, 26.0f),
        [&](Vec2 p) { return CircleDistance(p, scroll, 23.0f); },
        [&](Vec2 p) {
          const float inside = CircleDistance(p, scroll, 23.0f);
          const float spiral = CircleDistance(p, scroll + Vec2{2.0f, 2.0f}, 9.0f);
          return Velvet(
              p, Puff(inside, 16.0f) * (0.6f + 0.4f * SmoothStep(-2.0f, 4.0f, std::fabs(spiral))));
        });
  }
}

}  // namespace artgen
