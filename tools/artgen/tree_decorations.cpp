/*
 * Hangs the decorations on the painted tree: bead swags, glass balls, two strings of lights and a
 * star. Swags, balls and strings take their width from TreeHalfWidthAt, so they follow the tree's
 * outline, and a string is traced as a spiral whose depth decides what shows in front. The balls
 * are placed by a random generator with a fixed seed, so the arrangement repeats from run to run.
 * The steps share nothing but the canvas, where later ones cover earlier ones.
 */
#include "tools/artgen/tree_decorations.h"

#include <cmath>
#include <vector>

#include "platform/support/random.h"
#include "tools/artgen/fir_tree.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kEyeLevelY = layout::kVanishingPoint.y;

const Colour kBulbColours[] = {{1.0f, 0.12f, 0.06f}, {0.15f, 0.85f, 0.25f}, {0.2f, 0.35f, 1.0f},
                               {1.0f, 0.62f, 0.12f}, {1.0f, 0.2f, 0.65f},   {1.0f, 0.85f, 0.55f}};

// A point on a string wound round the tree: `t` runs from the top (0) to the bottom (1).
struct WoundPoint {
  Vec2 onScreen;
  float nearness;  // -1 behind the trunk, 1 in front of it
};

WoundPoint Wound(float t, float phase, float turns) {
  // Rows run from 70 at t = 0 to 428 at t = 1, which keeps the string 30 pixels clear of the tip
  // and the base.
  const float y = layout::kTreeTopY + 30.0f + t * (layout::kTreeBaseY - layout::kTreeTopY - 60.0f);
  const float radius = 0.82f * TreeHalfWidthAt(y);
  const float azimuth = phase + t * turns * 2.0f * kPi;
  const float nearness = std::sin(azimuth);
  // Circles above eye level show their near side higher, those below it lower.
  const float tilt = 0.3f * (y - kEyeLevelY) / 200.0f;
  return {{layout::kTreeAxisX + radius * std::cos(azimuth), y + radius * nearness * tilt},
          nearness};
}

void PaintBulb(Raster& canvas, Vec2 at, Colour colour) {
  PaintShape(
      canvas, BoundsAround(at, 4.0f), [&](Vec2 p) { return EllipseDistance(p, at, 2.0f, 2.6f); },
      [&](Vec2 p) {
        const float core = Clamp01(1.0f - Length(p - at) / 2.6f);
        return colour * 1.4f + Colour{0.8f, 0.75f, 0.6f} * (core * core);
      });
  AddGlow(canvas, at, colour * 0.5f, 3.0f);
  AddGlow(canvas, at, colour * 0.07f, 9.0f);
}

void PaintLightString(Raster& canvas, float phase, int firstColour) {
  const float turns = 4.5f;
  const int samples = 3000;
  const float spacing = 19.0f;
  WoundPoint previous = Wound(0.0f, phase, turns);
  // Starting with a full gap puts a bulb on the first step.
  float sinceBulb = spacing;
  int colourIndex = firstColour;
  for (int i = 1; i <= samples; ++i) {
    const WoundPoint here = Wound(static_cast<float>(i) / samples, phase, turns);
    // Gaps are measured along the string as seen on screen, not by angle, so a wide turn gets more
    // bulbs than a narrow one.
    sinceBulb += Length(here.onScreen - previous.onScreen);
    if (here.nearness > 0.0f) {
      PaintShape(
          canvas, BoundsAround(previous.onScreen, here.onScreen, 2.0f),
          [&](Vec2 p) { return CapsuleDistance(p, previous.onScreen, here.onScreen, 0.45f); },
          [](Vec2) {
            return Colour{0.01f, 0.015f, 0.01f};
          },
          0.6f);
    }
    if (sinceBulb >= spacing) {
      sinceBulb = 0.0f;
      // The colour index moves on even for bulbs behind the tree, which keeps the cycle of six
      // unbroken along the string.
      const Colour colour = kBulbColours[colourIndex++ % std::size(kBulbColours)];
      if (here.nearness > -0.2f) {
        PaintBulb(canvas, here.onScreen, colour);
      } else {
        // Behind the tree only a glimmer through the branches shows.
        AddGlow(canvas, here.onScreen, colour * 0.1f, 5.0f);
      }
    }
    previous = here;
  }
}

struct Bauble {
  Vec2 centre;
  float radius;
  Colour colour;
};

std::vector<Bauble> PlaceBaubles() {
  const Colour colours[] = {FromHex(0xb3121c), FromHex(0xd4a23a), FromHex(0x8fa8c8),
                            FromHex(0x6a1f8a), FromHex(0xb3121c), FromHex(0x1c5e9e)};
  platform::Random random(77);
  std::vector<Bauble> baubles;
  // Tries random spots and drops those within 40 pixels of an accepted ball. The largest radius is
  // 10.5, so two balls cannot touch; the attempt limit ends the search if 22 do not fit.
  for (int attempt = 0; attempt < 400 && baubles.size() < 22; ++attempt) {
    const float y = static_cast<float>(random.RealBetween(95.0, 425.0));
    const float across = static_cast<float>(random.RealBetween(-0.85, 0.85));
    const Vec2 centre = {layout::kTreeAxisX + across * TreeHalfWidthAt(y), y};
    bool crowded = false;
    for (const Bauble& other : baubles) {
      crowded = crowded || Length(other.centre - centre) < 40.0f;
    }
    if (!crowded) {
      // Balls grow towards the bottom: radius 6 at row 95, 8.25 at row 260, 10.5 at row 425.
      const float radius = 6.0f + 4.5f * (y - 95.0f) / 330.0f;
      baubles.push_back({centre, radius, colours[baubles.size() % std::size(colours)]});
    }
  }
  return baubles;
}

// A glass ball: lit from the lamp on the right, mirroring the warm room above and the dark floor
// below, with a sharp highlight.
Colour BaubleShade(const Bauble& bauble, Vec2 p) {
  const Vec2 d = (p - bauble.centre) * (1.0f / bauble.radius);
  // z is the height of the sphere above the disc. Soft-edge pixels can lie slightly outside it,
  // say with d of length 1.04, where 1 - Dot(d, d) is negative; max keeps sqrt from giving NaN
  // there.
  const float z = std::sqrt(std::max(0.0f, 1.0f - Dot(d, d)));
  const float diffuse = std::max(0.0f, 0.55f * d.x - 0.35f * d.y + 0.75f * z);
  const float rim = 1.0f - z;
  const Colour room =
      Lerp(Colour{0.5f, 0.28f, 0.12f}, Colour{0.03f, 0.015f, 0.01f}, 0.5f + 0.5f * d.y);
  const Vec2 highlight = d - Vec2{0.35f, -0.4f};
  const float specular = std::exp(-Dot(highlight, highlight) * 40.0f);
  const Colour light = RoomLightAt(p);
  return bauble.colour * light * (0.12f + 0.9f * diffuse) + room * (0.35f * rim * rim) +
         Colour{2.5f, 2.3f, 2.0f} * specular;
}

void PaintBauble(Raster& canvas, const Bauble& bauble) {
  const Vec2 capTop = bauble.centre - Vec2{0.0f, bauble.radius + 2.5f};
  const Vec2 hook = capTop - Vec2{0.0f, 6.0f};
  PaintShape(
      canvas, BoundsAround(hook, capTop, 2.0f),
      [&](Vec2 p) { return CapsuleDistance(p, hook, capTop, 0.4f); },
      [](Vec2) {
        return Colour{0.35f, 0.28f, 0.15f};
      },
      0.8f);
  PaintShape(
      canvas, BoundsAround(bauble.centre, bauble.radius + 2.0f),
      [&](Vec2 p) { return CircleDistance(p, bauble.centre, bauble.radius); },
      [&](Vec2 p) { return BaubleShade(bauble, p); });
  const Vec2 capCentre = capTop + Vec2{0.0f, 1.5f};
  PaintShape(
      canvas, BoundsAround(capCentre, 4.0f),
      [&](Vec2 p) {
        return RoundedBoxDistance(p, capCentre, {2.0f, 1.5f}, 0.5f);
      },
      [](Vec2 p) { return FromHex(0xc9a04a) * RoomLightAt(p) * 1.4f; });
}

// A swag of small gold beads hanging across the front of the tree.
void PaintBeadSwag(Raster& canvas, float leftY, float rightY, float sag) {
  const float leftX = layout::kTreeAxisX - 0.8f * TreeHalfWidthAt(leftY);
  const float rightX = layout::kTreeAxisX + 0.8f * TreeHalfWidthAt(rightY);
  // beads counts the gaps, so one more bead than that is painted and both ends get one. The swag
  // must be at least 4.2 pixels wide, or t divides by zero.
  const int beads = static_cast<int>((rightX - leftX) / 4.2f);
  for (int i = 0; i <= beads; ++i) {
    const float t = static_cast<float>(i) / beads;
    // The parabola adds nothing at the ends and the full sag in the middle: the first swag hangs
    // at row 162.5 + 14 = 176.5 there.
    const Vec2 at = {leftX + t * (rightX - leftX),
                     leftY + t * (rightY - leftY) + sag * 4.0f * t * (1.0f - t)};
    PaintShape(
        canvas, BoundsAround(at, 3.0f), [&](Vec2 p) { return CircleDistance(p, at, 1.7f); },
        [&](Vec2 p) {
          const float shine =
              std::exp(-Dot(p - at - Vec2{0.6f, -0.6f}, p - at - Vec2{0.6f, -0.6f}) * 1.5f);
          return FromHex(0xc89a3c) * RoomLightAt(p) * 0.9f + Colour{1.2f, 1.0f, 0.6f} * shine;
        });
  }
}

void PaintStar(Raster& canvas) {
  const Vec2 centre = {layout::kTreeAxisX, layout::kTreeTopY - 2.0f};
  std::vector<Vec2> corners;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up, as y grows downwards, and steps 36 degrees at a time, switching between
    // tip and notch radius.
    const float angle = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
    const float radius = i % 2 == 0 ? 19.0f : 7.5f;
    corners.push_back(centre + Vec2{std::cos(angle), std::sin(angle)} * radius);
  }
  AddGlow(canvas, centre, {1.0f, 0.75f, 0.35f}, 16.0f);
  PaintShape(
      canvas, BoundsAround(centre, 21.0f), [&](Vec2 p) { return PolygonDistance(p, corners); },
      [&](Vec2 p) {
        // Each point has a lit and a shaded facet either side of its ridge.
        const float angle = std::atan2(p.y - centre.y, p.x - centre.x) + kPi / 2.0f;
        // Counts 36 degree facets from the top point. Adding 20 keeps fmod's input positive and,
        // being even, leaves the order of lit and shaded alone: 18 degrees right of the top gives
        // 0.5, lit, and 18 degrees left gives 1.5, shaded.
        const float facet = std::fmod(angle / (kPi / 5.0f) + 20.0f, 2.0f);
        return Colour{1.6f, 1.1f, 0.4f} * (facet < 1.0f ? 1.3f : 0.7f);
      });
  AddGlow(canvas, centre, {1.2f, 1.0f, 0.7f}, 4.0f);
}

}  // namespace

void DecorateTree(Raster& canvas) {
  PaintBeadSwag(canvas, 150.0f, 175.0f, 14.0f);
  PaintBeadSwag(canvas, 250.0f, 232.0f, 18.0f);
  PaintBeadSwag(canvas, 330.0f, 352.0f, 22.0f);
  for (const Bauble& bauble : PlaceBaubles()) {
    PaintBauble(canvas, bauble);
  }
  PaintLightString(canvas, 0.0f, 0);
  // Half a turn out of phase with the first, so at a given height one string passes in front while
  // the other is behind.
  PaintLightString(canvas, kPi, 3);
  PaintStar(canvas);
}

}  // namespace artgen
