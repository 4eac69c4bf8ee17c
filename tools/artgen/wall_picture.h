#pragma once
// A framed winter landscape hanging on the wall above the armchair.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintWallPicture(Raster& canvas);

}  // namespace artgen
