#pragma once
// Turns the linear canvas into the finished 8-bit picture: darkened corners, a gentle film-like
// curve for the bright lights, gamma 2.2, and a trace of grain so gradients do not band.
#include "tools/artgen/raster.h"
#include "tools/artgen/rgb_image.h"

namespace artgen {

RgbImage Develop(const Raster& canvas, float exposure);

}  // namespace artgen
