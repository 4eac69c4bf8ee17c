/*
 * Builds PNG files in memory in two ways. EncodePng lays row pointers over a copy of the recipe's
 * rows and has libpng write them, its output reaching a vector through a callback. HeaderOnlyPng
 * assembles chunks byte by byte and computes their checksums with zlib, so no libpng check on the
 * size applies.
 */
#include "tests/graphics/png_fixtures.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <stdexcept>

namespace graphics_test {
namespace {

// The pointer is the vector Write registered with png_set_write_fn; libpng calls this many times
// per file, so it appends.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void Flush(png_structp) {}

// libpng reports an error by jumping back to the setjmp, which then returns non-zero and yields
// false. The vectors belong to the caller, so the jump skips no destructor here.
bool Write(png_structp png, png_infop info, const PngRecipe& recipe, std::vector<uint8_t>* out,
           png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_write_fn(png, out, AppendToVector, Flush);
  png_set_IHDR(png, info, recipe.width, recipe.height, recipe.bitDepth, recipe.colorType,
               recipe.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!recipe.paletteRgb.empty()) {
    // The palette bytes are read in place as libpng's three-byte colour entries, hence the
    // division by 3.
    png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(recipe.paletteRgb.data()),
                 static_cast<int>(recipe.paletteRgb.size() / 3));
  }
  if (!recipe.transparency.empty()) {
    png_set_tRNS(png, info, recipe.transparency.data(),
                 static_cast<int>(recipe.transparency.size()), nullptr);
  }
  if (recipe.oddGamma) {
    png_set_gAMA(png, info, 0.2);
  }
  png_write_info(png, info);
  // Given the whole picture, libpng runs the interlace passes itself, so the rows stay in plain
  // order.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<uint8_t>(value >> shift));
  }
}

// The length counts the data alone, while the checksum covers type and data but not the length;
// typeStart marks where it begins.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> HeaderOnlyPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  // With the two sizes these five bytes make the 13 an IHDR needs: depth, colour type,
  // compression, filter, interlace.
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
  AppendChunk(out, "IHDR", header);
  AppendChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> EncodePng(const PngRecipe& recipe) {
  // The height must not be zero, and the rows must all be equally long: 75 bytes over 5 rows gives
  // 15 each.
  const std::size_t rowBytes = recipe.rows.size() / recipe.height;
  std::vector<png_bytep> rows(recipe.height);
  // libpng wants pointers to writable bytes, which the const recipe cannot give.
  std::vector<uint8_t> storage = recipe.rows;
  for (int y = 0; y < recipe.height; ++y) {
    rows[y] = storage.data() + y * rowBytes;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> out;
  const bool written = Write(png, info, recipe, &out, rows.data());
  // Freed before the throw, so a failed write does not leak libpng's structures.
  png_destroy_write_struct(&png, &info);
  if (!written) {
    throw std::runtime_error("test PNG could not be written");
  }
  return out;
}

}  // namespace graphics_test
