#pragma once
// 2-D points and the signed distances of the shapes everything is drawn from: negative inside,
// positive outside, in pixels. Distances give soft, analytically anti-aliased edges for free.
#include <cmath>
#include <vector>

namespace artgen {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
  return {a.x * k, a.y * k};
}
inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
  return std::sqrt(Dot(a, a));
}
inline Vec2 LerpPoint(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

// Turns a point about the origin; positive angles turn counter-clockwise on a y-down screen.
inline Vec2 RotateOnScreen(Vec2 p, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

float CircleDistance(Vec2 p, Vec2 centre, float radius);
// A close approximation that stays accurate near the outline, which is all edges need.
float EllipseDistance(Vec2 p, Vec2 centre, float radiusX, float radiusY);
float RoundedBoxDistance(Vec2 p, Vec2 centre, Vec2 halfSize, float cornerRadius);
// A stroke of the given half-width from a to b with round ends.
float CapsuleDistance(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
// Any simple polygon, convex or not, corners in order.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& corners);

}  // namespace artgen
