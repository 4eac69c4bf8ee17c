/*
 * Stores a painting as a header and raw RGB rows, and reads it back in portions into a grid that
 * becomes the first level of a new image. Writer and reader build the header with the same
 * function, so Start accepts exactly the bytes WritePainting produces for that size. ReadRows is
 * repeated until Done, then TakeGrid hands over the grid for WithPaintedLevel.
 */
#include "platform/graphics/painted_level.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace platform::graphics {

namespace {

void PutLittleEndian(uint8_t* out, uint32_t value) {
  // Shifting gives the same bytes on any host: 3840 (0x0F00) becomes 00 0F 00 00.
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

std::vector<uint8_t> Header(int width, int height) {
  std::vector<uint8_t> header(kPaintingHeaderSize);
  std::memcpy(header.data(), kPaintingMagic, sizeof kPaintingMagic);
  PutLittleEndian(header.data() + 8, static_cast<uint32_t>(width));
  PutLittleEndian(header.data() + 12, static_cast<uint32_t>(height));
  return header;
}

}  // namespace

void OpaqueTexelsOf(const uint8_t* rgb, int width, uint32_t* texels) {
  for (int x = 0; x < width; ++x, rgb += 3) {
    texels[x] = 0xFF000000u | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
  }
}

uint64_t PaintingFileSize(int width, int height) {
  return kPaintingHeaderSize + uint64_t{3} * static_cast<uint64_t>(width) * height;
}

bool WritePainting(std::FILE* file, int width, int height, const uint8_t* rgb) {
  const std::vector<uint8_t> header = Header(width, height);
  const auto bytes = static_cast<std::size_t>(PaintingFileSize(width, height) - header.size());
  // The flush makes a failure to write out buffered bytes count here.
  return std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
         std::fwrite(rgb, 1, bytes, file) == bytes && std::fflush(file) == 0;
}

std::unique_ptr<PaintingReader> PaintingReader::Start(std::FILE* file, int width, int height) {
  if (width <= 0 || height <= 0) {
    return nullptr;
  }
  std::vector<uint8_t> header(kPaintingHeaderSize);
  if (std::fread(header.data(), 1, header.size(), file) != header.size() ||
      header != Header(width, height)) {
    return nullptr;
  }
  // When an allocation throws, no reader is completed and its destructor does not run, so the file
  // stays open for the caller.
  try {
    return std::unique_ptr<PaintingReader>(
        new PaintingReader(file, width, height, TexelGrid(width, height)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

PaintingReader::PaintingReader(std::FILE* file, int width, int height, TexelGrid grid)
    : file_(file),
      width_(width),
      height_(height),
      grid_(std::move(grid)),
      rowBytes_(static_cast<std::size_t>(width) * 3) {}

PaintingReader::~PaintingReader() {
  std::fclose(file_);
}

bool PaintingReader::ReadRows(int rows) {
  const int end = std::min(height_, nextRow_ + std::max(rows, 0));
  for (; nextRow_ < end; ++nextRow_) {
    if (std::fread(rowBytes_.data(), 1, rowBytes_.size(), file_) != rowBytes_.size()) {
      return false;
    }
    OpaqueTexelsOf(rowBytes_.data(), width_, grid_.FillRow(nextRow_));
  }
  // The border and content need all rows, so they are made once the last one is in.
  if (Done()) {
    grid_.FinishFilling();
  }
  return true;
}

// Leaves the reader's grid without pixels while Done stays true, so ReadRows must not be called
// afterwards: it would finish the emptied grid.
TexelGrid PaintingReader::TakeGrid() {
  return std::move(grid_);
}

ImageRef WithPaintedLevel(const Image& stock, TexelGrid painted) {
  const ImageFrame& own = stock.Frame(0);
  ImageFrame frame;
  frame.levels.push_back(std::move(painted));
  // Each level copied once, in place from its rows (inside their border).
  for (const TexelGrid& level : own.levels) {
    // The row distance is width + 2, border included. Row(1) exists even in a level one texel
    // high, as its bottom border.
    frame.levels.emplace_back(level.Width(), level.Height(), level.Row(0),
                              static_cast<std::size_t>(level.Row(1) - level.Row(0)));
  }
  frame.reference = 1 + own.reference;
  // Relies on painted being opaque, as a grid filled by ReadRows is.
  frame.opaque = own.opaque;
  std::vector<ImageFrame> frames;
  frames.push_back(std::move(frame));
  return std::make_shared<const Image>(std::move(frames), stock.HandleX(), stock.HandleY(),
                                       stock.Filtered());
}

}  // namespace platform::graphics
