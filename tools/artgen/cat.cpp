/*
 * Paints a lying cat from distance functions that are negative inside a shape. PaintCat lays down
 * the shadow, then ears, body, front paws, tail and face, later parts covering earlier ones, so
 * the order matters. Fur colours the whole coat from canvas position, which lets stripes and light
 * carry on from one part to the next; the distance passed to it only shades the edges. Positions
 * hang off kCentre and kHead, so the cat moves as one.
 */
#include "tools/artgen/cat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

const Vec2 kCentre = layout::kCatCentre;
const Vec2 kHead = kCentre + Vec2{-52.0f, -34.0f};

// Joins two shapes with a rounded seam instead of a crease.
float SmoothUnion(float a, float b, float k) {
  // Where a and b differ by k or more, h clamps to 0 or 1 and the result is the plain minimum.
  // Where they are equal, h is 0.5 and the result is k / 4 lower: with k = 8 the seam fills out by
  // 2. k must not be zero.
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1.0f - h);
}

float BodyDistance(Vec2 p) {
  float d = EllipseDistance(p, kCentre, 46.0f, 20.0f);
  d = SmoothUnion(d, EllipseDistance(p, kCentre + Vec2{26.0f, -9.0f}, 30.0f, 25.0f), 8.0f);
  d = SmoothUnion(d, EllipseDistance(p, kCentre + Vec2{-36.0f, -6.0f}, 22.0f, 20.0f), 6.0f);
  d = SmoothUnion(d, EllipseDistance(p, kHead, 20.0f, 17.0f), 5.0f);
  d = SmoothUnion(d, EllipseDistance(p, kHead + Vec2{0.0f, 6.0f}, 22.0f, 12.0f), 4.0f);
  return d;
}

// Fur breaks up the outline: the edge wanders a little, pixel by pixel.
float Furry(float distance, Vec2 p) {
  // Taking off half lets the edge move in as well as out. Callers use this for the outline only
  // and give Fur the unroughened distance, so its edge shading stays smooth.
  return distance + 1.6f * (TextureNoise(p.x * 0.9f, p.y * 0.9f, 1, 181) - 0.5f);
}

const std::vector<Vec2>& EarCorners(int side) {
  // Built on the first call and returned by reference, because the ear's distance and colour
  // functions both ask for the corners at every point.
  static const std::vector<Vec2> left = {kHead + Vec2{-19.0f, -7.0f}, kHead + Vec2{-15.0f, -28.0f},
                                         kHead + Vec2{-3.0f, -14.0f}};
  static const std::vector<Vec2> right = {kHead + Vec2{4.0f, -15.0f}, kHead + Vec2{15.0f, -27.0f},
                                          kHead + Vec2{18.0f, -7.0f}};
  return side < 0 ? left : right;
}

bool IsWhiteFur(Vec2 p) {
  return EllipseDistance(p, kCentre + Vec2{-46.0f, 0.0f}, 10.0f, 13.0f) < 0.0f ||
         EllipseDistance(p, kHead + Vec2{0.0f, 9.0f}, 9.0f, 6.0f) < 0.0f || p.y > kCentre.y + 10.0f;
}

// Grey tabby: dark stripes across the back and head, white chest, muzzle and paws; lit from
// above, with a warm rim where the tree's lights catch the fur.
Colour Fur(Vec2 p, float distance) {
  const float wave =
      std::sin((p.x - kCentre.x) * 0.28f + 3.0f * ValueNoise(p.x / 14.0f, p.y / 14.0f, 191));
  // Zero until 18 to the right of the head's centre, which keeps the body stripes off the face.
  const float onBody = SmoothStep(kHead.x + 18.0f, kHead.x + 32.0f, p.x);
  // The second SmoothStep has its edges reversed: stripes are full from 6 above the cat's centre
  // upwards and gone 14 below it.
  float stripe =
      SmoothStep(0.25f, 0.6f, wave) * SmoothStep(kCentre.y + 14.0f, kCentre.y - 6.0f, p.y) * onBody;
  // The tabby's forehead marks.
  if (std::fabs(p.x - kHead.x) < 7.0f && p.y < kHead.y - 5.0f) {
    // The cosine repeats about every 5.7, giving three marks, at -5.7, 0 and 5.7. At the limit of
    // 7 it is about 0.15, under the 0.4 threshold, so the marks fade out before the sides are cut
    // off.
    stripe = std::max(stripe, SmoothStep(0.4f, 0.8f, std::cos((p.x - kHead.x) * 1.1f)));
  }
  Colour fur = Lerp(FromHex(0x8c847a), FromHex(0x2e2924), stripe * 0.85f);
  if (IsWhiteFur(p)) {
    fur = FromHex(0xd8d0c4);
  }
  const float hairs = 0.85f + 0.3f * TextureNoise(p.x * 1.5f, p.y * 0.35f, 1, 193);
  const float depth = SmoothStep(0.0f, 12.0f, -distance);
  const float fromAbove = 1.0f - 0.45f * SmoothStep(kCentre.y - 30.0f, kCentre.y + 22.0f, p.y);
  const float rim = (1.0f - SmoothStep(0.0f, 3.5f, -distance)) *
                    SmoothStep(kCentre.y + 5.0f, kCentre.y - 25.0f, p.y);
  // The rim is added after the multiplication by room light, so a dim spot does not weaken it.
  return fur * hairs * RoomLightAt(p) * (0.7f + 0.3f * depth) * fromAbove +
         Colour{0.9f, 0.55f, 0.25f} * (0.35f * rim);
}

void PaintTail(Raster& canvas) {
  // The tail curls from the haunch round in front of the body; thinner towards its tip.
  const Vec2 a = kCentre + Vec2{70.0f, 2.0f};
  const Vec2 b = kCentre + Vec2{82.0f, 34.0f};
  const Vec2 c = kCentre + Vec2{-6.0f, 26.0f};
  Vec2 previous = a;
  for (int i = 1; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    // A quadratic curve from a to c, pulled towards b. Successive capsules share an end point, so
    // their round ends hide the joints.
    const Vec2 point = LerpPoint(LerpPoint(a, b, t), LerpPoint(b, c, t), t);
    const float width = 6.5f - 2.5f * t;
    const Vec2 from = previous;
    PaintShape(
        canvas, BoundsAround(from, point, width + 3.0f),
        [&](Vec2 p) { return Furry(CapsuleDistance(p, from, point, width), p); },
        [&](Vec2 p) {
          // t is fixed within a segment, so rings are made of whole segments: 1 to 4 are dark, 5
          // to 9 plain, 10 to 13 dark again.
          const float ring = std::sin(t * 28.0f) > 0.3f ? 0.45f : 1.0f;
          return Fur(p, CapsuleDistance(p, from, point, width)) * ring;
        });
    previous = point;
  }
}

void PaintFace(Raster& canvas) {
  for (const float side : {-1.0f, 1.0f}) {
    // Half-closed eyes, content: amber slits with a glint of the tree lights.
    const Vec2 eye = kHead + Vec2{side * 7.5f - 0.5f, -1.0f};
    PaintShape(
        canvas, BoundsAround(eye, 6.0f),
        [&](Vec2 p) { return EllipseDistance(p, eye, 4.2f, 2.2f); },
        [&](Vec2 p) {
          const bool pupil = std::fabs(p.x - eye.x) < 0.9f;
          const float glint =
              std::exp(-Dot(p - eye - Vec2{1.2f, -0.8f}, p - eye - Vec2{1.2f, -0.8f}) * 2.0f);
          return (pupil ? Colour{0.01f, 0.01f, 0.0f} : Colour{0.55f, 0.45f, 0.05f}) +
                 Colour{1.2f, 1.0f, 0.7f} * glint;
        });
    // Whiskers fanning out from the muzzle.
    for (int whisker = 0; whisker < 3; ++whisker) {
      const Vec2 root = kHead + Vec2{side * 6.0f, 9.0f + whisker * 1.5f};
      const Vec2 tip = root + Vec2{side * 17.0f, -3.0f + whisker * 4.0f};
      PaintShape(
          canvas, BoundsAround(root, tip, 2.0f),
          [&](Vec2 p) { return CapsuleDistance(p, root, tip, 0.3f); },
          [](Vec2) {
            return Colour{0.6f, 0.5f, 0.4f};
          },
          0.45f);
    }
  }
  const std::vector<Vec2> nose = {kHead + Vec2{-2.5f, 5.0f}, kHead + Vec2{2.5f, 5.0f},
                                  kHead + Vec2{0.0f, 8.0f}};
  PaintShape(
      canvas, BoundsAround(kHead + Vec2{0.0f, 6.0f}, 5.0f),
      [&](Vec2 p) { return PolygonDistance(p, nose); },
      [](Vec2 p) { return FromHex(0xb86a6a) * RoomLightAt(p); });
  // This is the nose's lowest corner, so both mouth strokes join it.
  const Vec2 mouth = kHead + Vec2{0.0f, 8.0f};
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 corner = mouth + Vec2{side * 3.0f, 2.5f};
    PaintShape(
        canvas, BoundsAround(mouth, corner, 2.0f),
        [&](Vec2 p) { return CapsuleDistance(p, mouth, corner, 0.4f); },
        [](Vec2) {
          return Colour{0.03f, 0.02f, 0.02f};
        },
        0.8f);
  }
}

}  // namespace

void PaintCat(Raster& canvas) {
  const PixelBounds bounds =
      BoundsAround(kCentre - Vec2{90.0f, 75.0f}, kCentre + Vec2{100.0f, 45.0f}, 4.0f);
  CastShadow(
      canvas, bounds,
      [](Vec2 p) {
        return EllipseDistance(p, kCentre + Vec2{8.0f, 22.0f}, 82.0f, 11.0f);
      },
      0.65f, 10.0f);
  for (const int side : {-1, 1}) {
    PaintShape(
        canvas, bounds,
        [&](Vec2 p) { return Furry(PolygonDistance(p, EarCorners(side)) - 1.5f, p); },
        [&](Vec2 p) {
          const float inner = PolygonDistance(p, EarCorners(side));
          // Takes the body's distance, not the ear's: beyond the head it is positive, so the ear
          // tips get the full rim light.
          const Colour fur = Fur(p, BodyDistance(p));
          return inner < -3.0f ? Lerp(fur, FromHex(0xa06060) * RoomLightAt(p), 0.6f) : fur;
        });
  }
  PaintShape(
      canvas, bounds, [](Vec2 p) { return Furry(BodyDistance(p), p); },
      [](Vec2 p) { return Fur(p, BodyDistance(p)); }, 1.0f, 1.4f);
  for (const float x : {-66.0f, -49.0f}) {
    const Vec2 paw = kCentre + Vec2{x, 16.0f};
    PaintShape(
        canvas, BoundsAround(paw, 14.0f),
        [&](Vec2 p) { return Furry(EllipseDistance(p, paw, 11.0f, 5.5f), p); },
        [&](Vec2 p) { return Fur(p, EllipseDistance(p, paw, 11.0f, 5.5f)); });
  }
  PaintTail(canvas);
  PaintFace(canvas);
}

}  // namespace artgen
