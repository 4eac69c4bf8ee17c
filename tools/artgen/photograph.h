#pragma once
// The room photograph: 800x600, a fir tree by a curtained window at night, a cat on the rug, an
// armchair and a lamp, all in warm lamplight.
#include "tools/artgen/rgb_image.h"

namespace artgen {

RgbImage PaintPhotograph();

}  // namespace artgen
