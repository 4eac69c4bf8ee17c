#include "tools/artgen/room_light.h"

#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

// Light from a point source spread over a soft radius: no harsh inverse-square peak.
Colour PointLight(Vec2 p, Vec2 source, Colour light, float radius) {
  const Vec2 d = p - source;
  return light * (1.0f / (1.0f + Dot(d, d) / (radius * radius)));
}

}  // namespace

Colour RoomLightAt(Vec2 p) {
  const Colour ambient = {0.11f, 0.055f, 0.028f};
  const Colour lamp = PointLight(p, layout::kLampBulb, {1.7f, 0.95f, 0.42f}, 170.0f);
  const Colour tree = PointLight(p, {layout::kTreeAxisX, 270.0f}, {0.75f, 0.45f, 0.22f}, 210.0f);
  return ambient + lamp + tree;
}

}  // namespace artgen
