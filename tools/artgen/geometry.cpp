/*
 * Works out each shape's signed distance with plain vector arithmetic. Circle and capsule measure
 * to the centre or the nearest axis point, then subtract a radius; the rounded box does so from a
 * core shrunk by its corner radius. The polygon takes its nearest edge and settles the sign
 * separately.
 */
#include "tools/artgen/geometry.h"

#include <algorithm>
#include <cstddef>

namespace artgen {

float CircleDistance(Vec2 p, Vec2 centre, float radius) {
  return Length(p - centre) - radius;
}

float EllipseDistance(Vec2 p, Vec2 centre, float radiusX, float radiusY) {
  const Vec2 d = p - centre;
  const float k0 = Length({d.x / radiusX, d.y / radiusY});
  const float k1 = Length({d.x / (radiusX * radiusX), d.y / (radiusY * radiusY)});
  if (k1 == 0.0f) {
    return -std::min(radiusX, radiusY);
  }
  // k0 is 1 on the outline, and dividing by k1 scales back to pixels: radii 10 and 5 with p 12
  // right of centre give 1.2 * 0.2 / 0.12 = 2.
  return k0 * (k0 - 1.0f) / k1;
}

float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius) {
  const Vec2 q = {std::fabs(p.x - centre.x) - halfSize.x + cornerRadius,
                  std::fabs(p.y - centre.y) - halfSize.y + cornerRadius};
  const Vec2 outside = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
}

float CapsuleDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float lengthSquared = Dot(ba, ba);
  // A zero-length stroke has no direction to project on; h = 0 makes it a circle about a.
  const float h = lengthSquared > 0.0f ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(pa - ba * h) - halfWidth;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& corners) {
  float nearestSquared = Dot(p - corners[0], p - corners[0]);
  bool inside = false;
  // j trails i and starts at the last corner, so the closing edge is covered too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2 edge = corners[j] - corners[i];
    const Vec2 w = p - corners[i];
    const float h = std::clamp(Dot(w, edge) / Dot(edge, edge), 0.0f, 1.0f);
    const Vec2 off = w - edge * h;
    nearestSquared = std::min(nearestSquared, Dot(off, off));
    // Crossing count along a horizontal ray decides inside for any simple polygon.
    if ((corners[i].y > p.y) != (corners[j].y > p.y) &&
        p.x < (corners[j].x - corners[i].x) * (p.y - corners[i].y) / (corners[j].y - corners[i].y) +
                  corners[i].x) {
      inside = !inside;
    }
  }
  const float distance = std::sqrt(nearestSquared);
  return inside ? -distance : distance;
}

}  // namespace artgen
