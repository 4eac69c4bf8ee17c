#include "tools/artgen/fir_tree.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/support/random.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/room_light.h"
#include "tools/artgen/scene_layout.h"

namespace artgen {

namespace {

constexpr int kTierCount = 7;
constexpr float kPi = 3.14159265f;
constexpr float kLowestBranchY = layout::kTreeBaseY - 16.0f;
constexpr float kTipHalfWidth = 14.0f;

struct Tier {
  float apex;       // row where its branches leave the trunk
  float rim;        // row of its outer branch tips at the sides
  float halfWidth;  // reach of the side branches
};

// One branch seen from the front: from the trunk out to its tip, drooping on the way.
struct Branch {
  Vec2 root;
  Vec2 tip;
  float nearness;  // -1 at the back of the tree, 1 at the front
  float scale;     // needle size, smaller near the top
};

// The tree's cone, from its tip (0) to its lowest branches (1).
float OutlineHalfWidth(float t) {
  return kTipHalfWidth + (layout::kTreeHalfWidth - kTipHalfWidth) * t;
}

std::vector<Tier> Tiers() {
  std::vector<Tier> tiers;
  const float height = kLowestBranchY - layout::kTreeTopY;
  for (int k = 0; k < kTierCount; ++k) {
    const float upper = std::pow(static_cast<float>(k) / kTierCount, 1.1f);
    const float lower = std::pow(static_cast<float>(k + 1) / kTierCount, 1.1f);
    const float rim = layout::kTreeTopY + height * lower;
    const float apex = layout::kTreeTopY + height * std::max(0.0f, upper - 0.55f * (lower - upper));
    tiers.push_back({apex, rim, OutlineHalfWidth(lower)});
  }
  return tiers;
}

// A point on the branch, which sags under its load and lifts again at the tip: a quadratic
// curve bent through a point below the straight line.
Vec2 AlongBranch(const Branch& branch, float s) {
  const float length = Length(branch.tip - branch.root);
  const Vec2 sag = LerpPoint(branch.root, branch.tip, 0.6f) + Vec2{0.0f, 0.1f * length};
  const Vec2 a = LerpPoint(branch.root, sag, s);
  const Vec2 b = LerpPoint(sag, branch.tip, s);
  return LerpPoint(a, b, s);
}

std::vector<Branch> BranchesOf(const Tier& tier, int index, platform::Random& random) {
  std::vector<Branch> branches;
  const int count = 18 + 6 * index;
  const float height = tier.rim - tier.apex;
  const float drop = std::max(0.6f * height, 0.4f * tier.halfWidth);
  const float scale = 0.55f + 0.45f * static_cast<float>(index + 1) / kTierCount;
  for (int i = 0; i < count; ++i) {
    const float azimuth =
        2.0f * kPi * (static_cast<float>(i) + static_cast<float>(random.RealBetween(-0.35, 0.35))) /
        count;
    const float nearness = std::sin(azimuth);
    const float reach = tier.halfWidth * static_cast<float>(random.RealBetween(0.85, 1.05));
    const Vec2 root = {layout::kTreeAxisX,
                       tier.rim - drop * static_cast<float>(random.RealBetween(0.8, 1.1))};
    // Front branches reach towards us, so their tips show lower than the side ones.
    const Vec2 tip = {layout::kTreeAxisX + reach * std::cos(azimuth),
                      tier.rim - 0.1f * height + 0.14f * height * nearness +
                          static_cast<float>(random.RealBetween(-4.0, 4.0))};
    branches.push_back({root, tip, nearness, scale});
  }
  return branches;
}

Colour NeedleColour(float depth) {
  const Colour deep = FromHex(0x081a0c);
  const Colour mid = FromHex(0x1d4622);
  const Colour tip = FromHex(0x4f8a3e);
  return depth < 0.6f ? Lerp(deep, mid, depth / 0.6f) : Lerp(mid, tip, (depth - 0.6f) / 0.4f);
}

void PaintStroke(Raster& canvas, Vec2 from, Vec2 to, float halfWidth, Colour colour) {
  PaintShape(
      canvas, BoundsAround(from, to, halfWidth + 1.5f),
      [&](Vec2 p) { return CapsuleDistance(p, from, to, halfWidth); },
      [&](Vec2) { return colour; });
}

Vec2 Heading(float angle) {
  return {std::cos(angle), std::sin(angle)};
}

// A side shoot: a short twig packed with needles on both sides, pointing forward and down.
// `exposure` (0..1) is how much of the room's light reaches it.
void PaintShoot(Raster& canvas, Vec2 base, float angle, float length, float exposure, float scale,
                platform::Random& random) {
  const Vec2 direction = Heading(angle);
  const int steps = std::max(2, static_cast<int>(length / 1.3f));
  for (int step = 0; step < steps; ++step) {
    const float s = (static_cast<float>(step) + 0.5f) / steps;
    const Vec2 at = base + direction * (s * length);
    for (int side = -1; side <= 1; side += 2) {
      const float needleAngle = angle + side * static_cast<float>(random.RealBetween(0.6, 1.2));
      const Vec2 heading = Heading(needleAngle) + Vec2{0.0f, 0.3f};
      const float reach =
          static_cast<float>(random.RealBetween(2.5, 4.5)) * scale * (1.0f - 0.4f * s);
      // Needles facing up catch the light from above; those hanging down are in shade.
      const float facing = 0.5f - 0.5f * heading.y / Length(heading);
      const float depth = Clamp01(0.2f + 0.45f * exposure + 0.25f * s + 0.25f * facing +
                                  static_cast<float>(random.RealBetween(-0.12, 0.12)));
      PaintStroke(canvas, at, at + heading * reach, 0.45f + 0.1f * scale,
                  NeedleColour(depth) * RoomLightAt(at) * (0.3f + 0.6f * exposure));
    }
  }
}

void PaintBranch(Raster& canvas, const Branch& branch, platform::Random& random) {
  // Back branches sit in the tree's shade; front ones catch the room's light.
  const float nearness = 0.5f + 0.5f * branch.nearness;
  const float length = Length(branch.tip - branch.root);
  PaintStroke(canvas, AlongBranch(branch, 0.15f), branch.tip, 0.8f * branch.scale,
              FromHex(0x24170b) * RoomLightAt(branch.tip) * 0.5f);
  const int shoots = std::max(3, static_cast<int>(length / 3.2f));
  for (int shoot = 0; shoot < shoots; ++shoot) {
    const float s = 0.15f + 0.85f * (static_cast<float>(shoot) + 0.5f) / shoots;
    const Vec2 at = AlongBranch(branch, s);
    const Vec2 ahead =
        AlongBranch(branch, std::min(1.0f, s + 0.02f)) - AlongBranch(branch, s - 0.02f);
    const float heading = std::atan2(ahead.y, ahead.x);
    const int side = shoot % 2 == 0 ? -1 : 1;
    const float angle = heading + side * static_cast<float>(random.RealBetween(0.4, 0.9));
    const float reach =
        static_cast<float>(random.RealBetween(7.0, 13.0)) * branch.scale * (1.0f - 0.45f * s);
    const float exposure = Clamp01(0.15f + 0.55f * nearness + 0.3f * s);
    PaintShoot(canvas, at, angle, reach, exposure, branch.scale, random);
  }
}

// The dark heart of the tree showing between the branches.
void PaintShadowedCore(Raster& canvas) {
  const std::vector<Vec2> cone = {
      {layout::kTreeAxisX, layout::kTreeTopY + 10.0f},
      {layout::kTreeAxisX + 0.7f * layout::kTreeHalfWidth, kLowestBranchY - 14.0f},
      {layout::kTreeAxisX - 0.7f * layout::kTreeHalfWidth, kLowestBranchY - 14.0f}};
  PaintShape(
      canvas,
      BoundsAround({layout::kTreeAxisX - layout::kTreeHalfWidth, layout::kTreeTopY},
                   {layout::kTreeAxisX + layout::kTreeHalfWidth, kLowestBranchY}, 4.0f),
      [&](Vec2 p) { return PolygonDistance(p, cone); },
      [](Vec2 p) { return FromHex(0x08150a) * RoomLightAt(p); }, 1.0f, 16.0f);
}

void PaintTrunk(Raster& canvas) {
  const Vec2 top = {layout::kTreeAxisX, kLowestBranchY - 30.0f};
  const Vec2 bottom = {layout::kTreeAxisX, layout::kTreeBaseY + 6.0f};
  PaintShape(
      canvas, BoundsAround(top, bottom, 10.0f),
      [&](Vec2 p) { return CapsuleDistance(p, top, bottom, 7.0f); },
      [](Vec2 p) {
        const float round = 1.0f - std::pow((p.x - layout::kTreeAxisX) / 7.0f, 2.0f);
        return FromHex(0x4a2c16) * (0.4f + 0.6f * round) * RoomLightAt(p);
      });
}

}  // namespace

float TreeHalfWidthAt(float y) {
  if (y < layout::kTreeTopY || y > kLowestBranchY) {
    return 0.0f;
  }
  return OutlineHalfWidth((y - layout::kTreeTopY) / (kLowestBranchY - layout::kTreeTopY));
}

void PaintFirTree(Raster& canvas) {
  platform::Random random(2024);
  const std::vector<Tier> tiers = Tiers();
  std::vector<std::vector<Branch>> branches;
  for (int k = 0; k < kTierCount; ++k) {
    branches.push_back(BranchesOf(tiers[k], k, random));
  }
  PaintTrunk(canvas);
  PaintShadowedCore(canvas);
  // The back half of every tier first, lowest tier first, then the front halves the same way:
  // an upper tier's tips hang over the one below, and front branches cover back ones.
  for (const bool front : {false, true}) {
    for (int k = kTierCount - 1; k >= 0; --k) {
      std::vector<Branch> half;
      for (const Branch& branch : branches[k]) {
        if ((branch.nearness > 0.0f) == front) {
          half.push_back(branch);
        }
      }
      std::sort(half.begin(), half.end(),
                [](const Branch& a, const Branch& b) { return a.nearness < b.nearness; });
      for (const Branch& branch : half) {
        PaintBranch(canvas, branch, random);
      }
    }
  }
}

}  // namespace artgen
