#pragma once
// The back wall: patterned wallpaper, the pools of lamp light on it, and the skirting board.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintWall(Raster& canvas);

}  // namespace artgen
