#pragma once
// The round side table between tree and armchair, and the glowing table lamp standing on it.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintLampTable(Raster& canvas);

}  // namespace artgen
