#pragma once
// A picture painted for one surface size, kept in a file as it was painted and read back between
// frames (in one step by the run: a copy, 15-50 ms at 4K). The file is a header (kPaintingMagic,
// width, height as 32-bit little-endian numbers) and the rows of 8-bit RGB: nothing to decode, so
// reading a 4K painting costs a copy, not an inflate.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/image.h"

namespace platform::graphics {

// Names the format and the painter's version: a painting made by another version of the painter
// is another file, so it is never shown.
inline constexpr char kPaintingMagic[8] = {'G', 'F', 'R', 'O', 'O', 'M', '0', '1'};
inline constexpr std::size_t kPaintingHeaderSize = 16;

// The exact size of a painting file of width x height.
uint64_t PaintingFileSize(int width, int height);

// One row of 8-bit RGB as opaque texels.
void OpaqueTexelsOf(const uint8_t* rgb, int width, uint32_t* texels);

// Writes the header and the rows (3 bytes a pixel, row by row). False when writing fails.
bool WritePainting(std::FILE* file, int width, int height, const uint8_t* rgb);

class PaintingReader {
 public:
  // Takes an open file that the caller has checked is what it claims to be (owner, size), and
  // closes it when done; none, leaving the file to the caller, when its header does not name a
  // painting of width x height or the memory cannot be had.
  static std::unique_ptr<PaintingReader> Start(std::FILE* file, int width, int height);
  ~PaintingReader();
  PaintingReader(const PaintingReader&) = delete;
  PaintingReader& operator=(const PaintingReader&) = delete;

  // Reads up to `rows` more rows; false when the file ends early or cannot be read.
  bool ReadRows(int rows);
  bool Done() const { return nextRow_ == height_; }
  // The painting, once Done: one opaque grid.
  TexelGrid TakeGrid();

 private:
  PaintingReader(std::FILE* file, int width, int height, TexelGrid grid);

  std::FILE* file_;
  int width_;
  int height_;
  int nextRow_ = 0;
  TexelGrid grid_;
  std::vector<uint8_t> rowBytes_;
};

// The one-frame image `stock` with `painted` as the densest painting of its frame: draws at the
// painting's own scale sample it, smaller draws and tiles the stock picture's levels as before.
ImageRef WithPaintedLevel(const Image& stock, TexelGrid painted);

}  // namespace platform::graphics
