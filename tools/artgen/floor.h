#pragma once
// The floor: oak boards receding to the wall, and the oval rug in front of the tree.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintFloor(Raster& canvas);
void PaintRug(Raster& canvas);

}  // namespace artgen
