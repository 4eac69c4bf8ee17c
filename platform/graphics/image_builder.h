#pragma once
// Turns a decoded picture into an image ready to draw: mask applied, cut into frames, halved copies
// made. All the per-texel work a draw would otherwise repeat happens here, once.
#include <cstdint>

#include "platform/graphics/image.h"
#include "platform/graphics/png_decoder.h"

namespace platform::graphics {

enum ImageFlag : uint32_t {
  kMaskedImage = 1,     // pixels equal to the mask colour become transparent
  kFilteredImage = 2,   // bilinear sampling when drawn scaled or rotated
  kMipMappedImage = 4,  // halved copies, the nearest one sampled when drawn smaller
};

// Cells cellWidth x cellHeight, numbered row by row from the top-left; the image takes cells
// first .. first + count - 1.
struct CellSelection {
  int cellWidth = 0;
  int cellHeight = 0;
  int first = 0;
  int count = 0;
};

struct LoadSettings {
  uint32_t flags = 0;
  Rgb maskColor;
  bool centredHandle = false;
};

// The same picture painted `density` times finer on each axis.
struct DenserPicture {
  int density = 2;
  Picture picture;
};

// Nothing when the selection does not fit the picture. Denser paintings, densest first, become
// the levels above each frame's own; one whose size is not its density times the picture's is
// left out.
ImageRef BuildImage(Picture picture, const CellSelection& cells, const LoadSettings& settings,
                    std::vector<DenserPicture> denser = {});

// Makes every texel equal to the mask colour transparent, coloured with the rounded mean of its
// non-mask neighbours (black when it has none); all others opaque.
void ApplyMask(Picture& picture, Rgb maskColor);

// The next smaller copy: floor(size / 2) (at least 1) per axis, each texel the rounded mean of the
// texels of the block it covers, so odd sizes lose no row or column.
TexelGrid HalveGrid(const TexelGrid& grid);

}  // namespace platform::graphics
