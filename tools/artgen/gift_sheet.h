#pragma once
// The gift sheet: 15 columns of a present turning once round, in 7 colour schemes (rows), each
// in a 36x36 cell on a magenta key colour; denser sheets paint the same cells 2 or 4 times finer
// for gifts drawn larger than their cell.
#include "tools/artgen/rgb_image.h"

namespace artgen {

inline constexpr int kGiftCellSize = 36;
inline constexpr int kGiftColumns = 15;
inline constexpr int kGiftRows = 7;

// Throws std::logic_error if the present does not keep clear of the cell border or a colour
// comes near the key colour; both would break how the sheet is drawn on screen.
// Throws std::invalid_argument for a density other than 1, 2 or 4.
RgbImage PaintGiftSheet(int density = 1);

}  // namespace artgen
