/*
 * Paints the skirt first and then three boxes over it, keeping no state between calls. A Present
 * gives one corner, a size and a receding offset; PaintPresent derives the three visible faces
 * from these and hands each to PaintFace with its own brightness and ribbon line. Paper, ribbon
 * and felt are multiplied by RoomLightAt, so they follow the glow of lamp and tree.
 */
#include "tools/artgen/presents_under_tree.h"

#include <cmath>
#include <vector>

#include "tools/artgen/noise.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

const Vec2 kSkirtCentre = {layout::kTreeAxisX, layout::kTreeBaseY + 4.0f};

// A box seen from slightly above and to the left: front face, top face and right side face.
struct Present {
  Vec2 frontLow;   // left top corner of the front face
  Vec2 frontSize;  // width and height of the front face
  Vec2 recede;     // how the back edges are offset from the front ones
  Colour paper;
  Colour ribbon;
};

std::vector<Vec2> Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  return {a, b, c, d};
}

void PaintFace(Raster& canvas, const std::vector<Vec2>& corners, Colour paper, Colour ribbon,
               float brightness, Vec2 ribbonFrom, Vec2 ribbonTo) {
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2 c : corners) {
    low = {std::min(low.x, c.x), std::min(low.y, c.y)};
    high = {std::max(high.x, c.x), std::max(high.y, c.y)};
  }
  PaintShape(
      canvas, BoundsAround(low, high, 2.0f), [&](Vec2 p) { return PolygonDistance(p, corners); },
      [&](Vec2 p) {
        // A capsule of radius 3.5 makes the ribbon a band 7 units wide; its round ends reach past
        // the face and are cut off by the polygon.
        const bool onRibbon = CapsuleDistance(p, ribbonFrom, ribbonTo, 3.5f) < 0.0f;
        const float print = 0.9f + 0.1f * std::sin(p.x * 0.8f) * std::sin(p.y * 0.8f);
        return (onRibbon ? ribbon : paper * print) * RoomLightAt(p) * brightness;
      });
}

void PaintPresent(Raster& canvas, const Present& box) {
  // Room y grows downwards. For the first box a is (118, 430), b (168, 430), c (168, 470) and d
  // (118, 470), and its recede of (16, -10) moves the back edges right and up.
  const Vec2 a = box.frontLow;
  const Vec2 b = a + Vec2{box.frontSize.x, 0.0f};
  const Vec2 c = b + Vec2{0.0f, box.frontSize.y};
  const Vec2 d = a + Vec2{0.0f, box.frontSize.y};
  const Vec2 r = box.recede;
  CastShadow(
      canvas, BoundsAround(d, c + r, 12.0f),
      [&](Vec2 p) {
        return PolygonDistance(p, {d, c + Vec2{r.x, 0.0f}, c + r + Vec2{8.0f, 0.0f}, d + r});
      },
      0.6f, 6.0f);
  const Vec2 frontMiddleTop = LerpPoint(a, b, 0.5f);
  const Vec2 frontMiddleBottom = LerpPoint(d, c, 0.5f);
  // Brightness of 1.0 in front, 0.55 at the side and 1.35 on the lid makes flat polygons read as a
  // solid box. Front and lid ribbons share frontMiddleTop, so the band runs on over the edge.
  PaintFace(canvas, Quad(a, b, c, d), box.paper, box.ribbon, 1.0f, frontMiddleTop,
            frontMiddleBottom);
  PaintFace(canvas, Quad(b, b + r, c + r, c), box.paper, box.ribbon, 0.55f, LerpPoint(b, c, 0.5f),
            LerpPoint(b + r, c + r, 0.5f));
  PaintFace(canvas, Quad(a, a + r, b + r, b), box.paper, box.ribbon, 1.35f, frontMiddleTop,
            frontMiddleTop + r);
  // A bow of two loops on the lid.
  const Vec2 knot = frontMiddleTop + r * 0.5f;
  for (const float side : {-1.0f, 1.0f}) {
    const Vec2 loop = knot + Vec2{side * 6.0f, -4.0f};
    PaintShape(
        canvas, BoundsAround(loop, 8.0f),
        [&](Vec2 p) { return EllipseDistance(p, loop, 6.5f, 4.0f); },
        [&](Vec2 p) { return box.ribbon * RoomLightAt(p) * (p.y < loop.y ? 1.3f : 0.7f); });
  }
}

void PaintSkirt(Raster& canvas) {
  PaintShape(
      canvas, BoundsAround(kSkirtCentre, 125.0f),
      [](Vec2 p) {
        // atan2 jumps by a full turn on the left of the skirt; a whole number of waves, 24, keeps
        // the frill joined there.
        const float frill =
            2.0f * std::sin(std::atan2(p.y - kSkirtCentre.y, p.x - kSkirtCentre.x) * 24.0f);
        return EllipseDistance(p, kSkirtCentre, 112.0f, 18.0f) + frill;
      },
      [](Vec2 p) {
        // Red felt with a fluffy white trim round its edge.
        const float t = Length({(p.x - kSkirtCentre.x) / 112.0f, (p.y - kSkirtCentre.y) / 18.0f});
        // t runs from 0 at the centre to 1 on the unfrilled rim, so the trim starts 86 percent of
        // the way out.
        const Colour felt = t > 0.86f ? FromHex(0xe8e0d4) : FromHex(0x8a1414);
        const float fluff = 0.85f + 0.25f * TextureNoise(p.x / 2.0f, p.y / 2.0f, 3, 171);
        return felt * fluff * RoomLightAt(p) *
               (0.55f + 0.45f * (p.y - kSkirtCentre.y + 18.0f) / 36.0f);
      });
}

}  // namespace

void PaintPresentsUnderTree(Raster& canvas) {
  PaintSkirt(canvas);
  // The front faces end at y 470, 472 and 478: a box standing nearer the viewer comes later and
  // covers the ones behind.
  const Present presents[] = {
      {{118.0f, 430.0f}, {50.0f, 40.0f}, {16.0f, -10.0f}, FromHex(0xa81c22), FromHex(0xe0b850)},
      {{262.0f, 440.0f}, {44.0f, 32.0f}, {14.0f, -9.0f}, FromHex(0x2a5fa8), FromHex(0xe8e0d0)},
      {{166.0f, 452.0f}, {34.0f, 26.0f}, {11.0f, -7.0f}, FromHex(0x2f7a3a), FromHex(0xc02020)},
  };
  for (const Present& present : presents) {
    PaintPresent(canvas, present);
  }
}

}  // namespace artgen
