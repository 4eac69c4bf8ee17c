#pragma once
// The soft halo a camera lens puts round bright lights: what is brighter than a threshold is
// blurred at a few widths and added back.
#include "tools/artgen/raster.h"

namespace artgen {

void AddBloom(Raster& canvas, float threshold);

}  // namespace artgen
