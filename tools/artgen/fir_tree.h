#pragma once
// The fir tree: tiers of drooping branches built from thousands of needle strokes, dark inside
// and lit at the tips. Decorations find their places on it through its outline.
#include "tools/artgen/raster.h"

namespace artgen {

// Half the tree's width at a row: 0 above the tip and below the lowest branches.
float TreeHalfWidthAt(float y);

void PaintFirTree(Raster& canvas);

}  // namespace artgen
