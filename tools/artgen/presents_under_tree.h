#pragma once
// The felt skirt round the foot of the tree and the wrapped presents waiting on it.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintPresentsUnderTree(Raster& canvas);

}  // namespace artgen
