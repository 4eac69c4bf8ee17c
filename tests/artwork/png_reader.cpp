/*
 * Reads a whole PNG through libpng and copies its header fields and rows into a plain structure.
 * libpng's error jumps are confined to one small function that turns them into false, and the
 * caller then frees libpng's structures and throws.
 */
#include "png_reader.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace artwork_test {

namespace {

// libpng reports errors by long-jumping here; nothing with a destructor lives in this frame.
bool ReadAll(png_structp png, png_infop info, std::FILE* file) {
  // setjmp returns 0 when first called and non-zero when libpng jumps back, so it has to come
  // before the calls that may fail.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_init_io(png, file);
  // The identity transform leaves the samples unconverted.
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

DecodedPng ReadPng(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    throw std::runtime_error("cannot open " + path);
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || !ReadAll(png, info, file.get())) {
    // No object owns these structures, so they are freed by hand before the throw; the file closes
    // itself.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    throw std::runtime_error("cannot decode " + path);
  }
  DecodedPng decoded;
  decoded.width = png_get_image_width(png, info);
  decoded.height = png_get_image_height(png, info);
  decoded.bitDepth = png_get_bit_depth(png, info);
  decoded.colourType = png_get_color_type(png, info);
  decoded.interlace = png_get_interlace_type(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  png_bytepp rows = png_get_rows(png, info);
  for (uint32_t y = 0; y < decoded.height; ++y) {
    decoded.pixels.insert(decoded.pixels.end(), rows[y], rows[y] + rowBytes);
  }
  // The rows belong to info, so they must be copied before this call.
  png_destroy_read_struct(&png, &info, nullptr);
  return decoded;
}

std::string ArtworkPath(const std::string& name) {
  return std::string(GLIMMERFALL_SOURCE_DIR) + "/gfx/" + name;
}

}  // namespace artwork_test
