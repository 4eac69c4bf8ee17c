#pragma once
// The window behind the tree: a snowy night outside, the painted frame and sill, and the velvet
// curtains on their rod.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintWindow(Raster& canvas);
void PaintCurtains(Raster& canvas);

}  // namespace artgen
