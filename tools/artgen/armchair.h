#pragma once
// A button-tufted velvet armchair on the right, turned a little towards the tree.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintArmchair(Raster& canvas);

}  // namespace artgen
