#pragma once
// The light falling on the room's surfaces: a dim warm ambience, the table lamp, and the glow of
// the tree. Surfaces multiply their own colour by it.
#include "tools/artgen/colour.h"
#include "tools/artgen/geometry.h"

namespace artgen {

Colour RoomLightAt(Vec2 p);

}  // namespace artgen
