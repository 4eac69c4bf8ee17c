#include "tools/artgen/wall.h"

#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

constexpr float kStripeWidth = 52.0f;
constexpr float kMotifHeight = 70.0f;
constexpr float kSkirtingTop = layout::kFloorLineY - 24.0f;
constexpr float kCorniceBottom = 14.0f;

// A damask medallion repeated on a half-drop grid: 0 outside, 1 inside, soft at its edge.
float Motif(Vec2 p) {
  const float column = std::floor(p.x / kStripeWidth);
  const float drop = std::fmod(std::fabs(column), 2.0f) * 0.5f * kMotifHeight;
  const Vec2 local = {
      p.x - (column + 0.5f) * kStripeWidth,
      std::fmod(p.y + drop + 1000.0f * kMotifHeight, kMotifHeight) - 0.5f * kMotifHeight};
  const float radius = Length({local.x * 1.25f, local.y});
  const float angle = std::atan2(local.y, local.x);
  const float petals = 11.0f + 5.0f * std::fabs(std::cos(2.0f * angle));
  const float flower = Clamp01(petals - radius);
  const float ring = Clamp01(1.2f - std::fabs(radius - 20.0f));
  return std::max(flower, 0.6f * ring);
}

// Light the shade lets out through its open top and bottom, thrown on the wall as two cones.
float LampCones(Vec2 p) {
  const Vec2 d = p - layout::kLampBulb;
  const float spread = std::fabs(d.x) / (std::fabs(d.y) + 1.0f);
  const float cone = 1.0f - SmoothStep(0.55f, 0.85f, spread);
  const float upwards = d.y < -30.0f ? 1.0f : 0.0f;
  const float reach = std::exp(-std::fabs(d.y) / 260.0f);
  return cone * upwards * reach;
}

Colour Wallpaper(Vec2 p) {
  const Colour paper = FromHex(0xc0854a);
  const Colour print = FromHex(0xa55f2c);
  const Colour stripe = FromHex(0xb87a42);
  const float stripeLine = std::fabs(std::fmod(p.x + 1000.0f * kStripeWidth, kStripeWidth) - 2.0f);
  Colour albedo = Lerp(paper, print, 0.55f * Motif(p));
  albedo = Lerp(albedo, stripe, Clamp01(1.5f - stripeLine));
  const float plaster = 0.9f + 0.2f * TextureNoise(p.x / 6.0f, p.y / 6.0f, 4, 11);
  return albedo * plaster;
}

// The plaster cornice where wall meets ceiling: a lit curve over a shadowed step.
Colour Cornice(Vec2 p) {
  const float t = p.y / kCorniceBottom;
  const float curve = 0.55f + 0.6f * std::sin(t * 3.14159f) - (t > 0.85f ? 0.3f : 0.0f);
  return FromHex(0xd8b888) * curve;
}

Colour Skirting(Vec2 p) {
  const Colour paint = FromHex(0x8a5a34);
  const float fromTop = p.y - kSkirtingTop;
  // A rounded moulding along the top catches the light; the face below is in its shade.
  const float moulding = fromTop < 5.0f ? 1.25f - 0.08f * fromTop : 0.85f;
  const float grain = 0.92f + 0.12f * ValueNoise(p.x / 40.0f, p.y / 2.0f, 23);
  return paint * (moulding * grain);
}

}  // namespace

void PaintWall(Raster& canvas) {
  const Colour lampLight = {1.0f, 0.55f, 0.24f};
  const PixelBounds room = canvas.RoomBounds();
  AdjustPixels(canvas, {room.x0, 0, room.x1, static_cast<int>(layout::kFloorLineY) + 1},
               [&](Vec2 p, Colour& pixel) {
                 const Colour albedo = p.y < kCorniceBottom ? Cornice(p)
                                       : p.y < kSkirtingTop ? Wallpaper(p)
                                                            : Skirting(p);
                 pixel = albedo * (RoomLightAt(p) + lampLight * LampCones(p));
               });
}

}  // namespace artgen
