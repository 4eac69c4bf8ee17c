#include "tools/artgen/gift_box.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// The box sits low so that box and bow together stay close to the turning centre.
constexpr Vec2 kBodyCentre = {0.0f, 3.0f};
constexpr Vec2 kBodyHalf = {10.5f, 9.5f};
constexpr float kBodyCorner = 1.5f;
constexpr Vec2 kLidCentre = {0.0f, -4.5f};
constexpr Vec2 kLidHalf = {11.3f, 2.5f};
constexpr float kLidCorner = 1.0f;
constexpr float kRibbonHalfWidth = 2.0f;
constexpr float kRibbonAcrossY = 4.0f;
constexpr Vec2 kKnotCentre = {0.0f, -8.3f};
constexpr Vec2 kKnotRadii = {2.8f, 2.3f};
constexpr Vec2 kLoopCentre = {4.4f, -10.7f};  // the right loop; the left one mirrors it
constexpr Vec2 kLoopRadii = {4.9f, 3.2f};
constexpr Vec2 kLoopHoleRadii = {1.9f, 0.9f};
constexpr float kLoopTilt = 0.6f;  // radians the loops rise outwards

// Screen direction the light comes from: the top left.
constexpr Vec2 kTowardsLight = {-0.7071f, -0.7071f};

enum class Part { kNone, kBody, kLid, kRibbon, kLoop, kLoopHole, kKnot };

// A loop point in the loop's own frame: its major axis along x, the loop mirrored to the right.
Vec2 InLoopFrame(Vec2 local) {
  const Vec2 mirrored = {std::fabs(local.x), local.y};
  return RotateOnScreen(mirrored - kLoopCentre, -kLoopTilt);
}

bool InsideEllipse(Vec2 p, Vec2 radii) {
  const float u = p.x / radii.x;
  const float v = p.y / radii.y;
  return u * u + v * v <= 1.0f;
}

bool OnBody(Vec2 local) {
  return RoundedBoxDistance(local, kBodyCentre, kBodyHalf, kBodyCorner) <= 0;
}
bool OnLid(Vec2 local) {
  return RoundedBoxDistance(local, kLidCentre, kLidHalf, kLidCorner) <= 0;
}

Part PartAt(Vec2 local) {
  if (InsideEllipse(local - kKnotCentre, kKnotRadii)) {
    return Part::kKnot;
  }
  const Vec2 loop = InLoopFrame(local);
  if (InsideEllipse(loop, kLoopRadii)) {
    return InsideEllipse(loop - Vec2{0.4f, 0.3f}, kLoopHoleRadii) ? Part::kLoopHole : Part::kLoop;
  }
  const bool lid = OnLid(local);
  if (!lid && !OnBody(local)) {
    return Part::kNone;
  }
  const bool alongRibbon = std::fabs(local.x) <= kRibbonHalfWidth;
  const bool acrossRibbon = !lid && std::fabs(local.y - kRibbonAcrossY) <= kRibbonHalfWidth;
  if (alongRibbon || acrossRibbon) {
    return Part::kRibbon;
  }
  return lid ? Part::kLid : Part::kBody;
}

// How a box face is lit near its edges: a bright rim on edges facing the light, a dark one on
// the others, fading out over the first pixel and a half inside the edge.
float EdgeLight(Vec2 local, Vec2 centre, Vec2 half, float turn) {
  const Vec2 d = local - centre;
  const float insideX = half.x - std::fabs(d.x);
  const float insideY = half.y - std::fabs(d.y);
  const Vec2 normal =
      insideX < insideY ? Vec2{d.x < 0 ? -1.0f : 1.0f, 0.0f} : Vec2{0.0f, d.y < 0 ? -1.0f : 1.0f};
  const float depth = std::min(insideX, insideY);
  const float rim = Clamp01(1.0f - depth / 1.6f);
  return Dot(RotateOnScreen(normal, turn), kTowardsLight) * rim;
}

Colour Brighten(Colour c, float light) {
  return light >= 0.0f ? Lerp(c, {1.0f, 1.0f, 1.0f}, 0.5f * light) : c * (1.0f + 0.45f * light);
}

// The ribbon is satin: a sheen along its middle, slightly darker borders.
float RibbonSheen(float offsetFromMiddle) {
  const float t = Clamp01(std::fabs(offsetFromMiddle) / kRibbonHalfWidth);
  return 0.25f * (1.0f - t * t) - 0.12f * t * t;
}

}  // namespace

bool IsInsideGift(Vec2 local) {
  return PartAt(local) != Part::kNone;
}

Colour GiftColourAt(Vec2 local, float turn, const GiftColours& colours) {
  // Whole-object shading: lighter towards the light on screen, darker away from it.
  const Vec2 onScreen = RotateOnScreen(local, turn);
  const float slope = 0.35f * Dot(onScreen, kTowardsLight) / 16.0f;
  switch (PartAt(local)) {
    case Part::kBody:
      return Brighten(colours.box * 0.92f, slope + EdgeLight(local, kBodyCentre, kBodyHalf, turn));
    case Part::kLid: {
      const float underLidShadow = local.y > kLidCentre.y + kLidHalf.y - 1.0f ? -0.35f : 0.0f;
      return Brighten(colours.box,
                      slope + 0.1f + underLidShadow + EdgeLight(local, kLidCentre, kLidHalf, turn));
    }
    case Part::kRibbon: {
      const bool along = std::fabs(local.x) <= kRibbonHalfWidth;
      const float sheen = along ? RibbonSheen(local.x) : RibbonSheen(local.y - kRibbonAcrossY);
      const bool onLid = OnLid(local);
      const float edge = onLid ? EdgeLight(local, kLidCentre, kLidHalf, turn)
                               : EdgeLight(local, kBodyCentre, kBodyHalf, turn);
      return Brighten(colours.ribbon, slope + sheen + edge);
    }
    case Part::kLoop: {
      // Lit along the loop's outer curve, shaded where it folds into the knot.
      const Vec2 loop = InLoopFrame(local);
      const float fold = Clamp01((loop.x + kLoopRadii.x) / (2.0f * kLoopRadii.x));
      const float top = -loop.y / kLoopRadii.y;
      return Brighten(colours.ribbon, slope + 0.3f * fold * top - 0.3f * (1.0f - fold));
    }
    case Part::kLoopHole:
      return colours.ribbon * 0.45f;
    case Part::kKnot:
      return Brighten(colours.ribbon, slope + 0.15f - 0.12f * Length(local - kKnotCentre));
    case Part::kNone:
      break;
  }
  return {};
}

}  // namespace artgen
