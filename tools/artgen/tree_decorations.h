#pragma once
// What hangs on the tree: two strings of coloured lights wound round it, glass baubles, gold bead
// swags and the star on top.
#include "tools/artgen/raster.h"

namespace artgen {

void DecorateTree(Raster& canvas);

}  // namespace artgen
