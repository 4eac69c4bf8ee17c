#pragma once
// One wrapped present, drawn small: a box with a lid, a ribbon cross and a two-loop bow on top.
// Points are given in the present's own frame (origin at the centre it turns about, y down, bow
// up); colours are display values in 0..1.
#include "tools/artgen/colour.h"
#include "tools/artgen/geometry.h"

namespace artgen {

struct GiftColours {
  Colour box;
  Colour ribbon;
};

// The silhouette: a hard inside/outside test, never a partial coverage.
bool IsInsideGift(Vec2 local);

// The colour of a point inside the present. `turn` is how far the present is turned on screen
// (counter-clockwise, radians); the light stays fixed at the screen's top left as it turns.
Colour GiftColourAt(Vec2 local, float turn, const GiftColours& colours);

}  // namespace artgen
