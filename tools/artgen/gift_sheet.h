#pragma once
// The gift sheet: 15 columns of a present turning once round, in 7 colour schemes (rows), each
// in a 36x36 cell on a magenta key colour.
#include "tools/artgen/rgb_image.h"

namespace artgen {

inline constexpr int kGiftCellSize = 36;
inline constexpr int kGiftColumns = 15;
inline constexpr int kGiftRows = 7;

// Throws std::logic_error if the present does not keep clear of the cell border or a colour
// comes near the key colour; both would break how the sheet is drawn on screen.
RgbImage PaintGiftSheet();

}  // namespace artgen
