#pragma once
// A grey tabby lying on the rug in front of the tree, head up, tail curled round its front.
#include "tools/artgen/raster.h"

namespace artgen {

void PaintCat(Raster& canvas);

}  // namespace artgen
