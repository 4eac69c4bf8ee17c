/*
 * Writes an RgbImage to disk through libpng. WritePng owns the file, the libpng structs and the
 * row pointers, while WriteChunks makes the calls that may long-jump and reports failure as false.
 * WritePng then frees the structs before it throws, so they are released on both outcomes.
 */
#include "tools/artgen/png_writer.h"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

// 72 dots per inch divided by 0.0254 metres per inch is 2834.6, rounded up.
constexpr png_uint_32 kPixelsPerMetreAt72Dpi = 2835;

// libpng reports errors by long-jumping here; the function holds no objects with destructors
// so the jump skips nothing.
bool WriteChunks(png_structp png, png_infop info, std::FILE* file, const RgbImage& image,
                 png_bytepp rows, ColourTagging tagging) {
  // setjmp returns 0 when first called and non-zero after an error jump, so it must come before
  // the calls below.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kPixelsPerMetreAt72Dpi, kPixelsPerMetreAt72Dpi, PNG_RESOLUTION_METER);
  if (tagging == ColourTagging::kSrgbGamma22) {
    png_set_gAMA(png, info, 1.0 / 2.2);
    // The sRGB primaries and D65 white point.
    png_set_cHRM(png, info, 0.3127, 0.3290, 0.64, 0.33, 0.30, 0.60, 0.15, 0.06);
  }
  png_set_compression_level(png, 9);
  png_set_rows(png, info, rows);
  // Writes header, pixels and end in one go, so the settings above must already be in place.
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

}  // namespace

void WritePng(const std::string& path, const RgbImage& image, ColourTagging tagging) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) {
    throw std::runtime_error("cannot create " + path);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start writing " + path);
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng's row type is not const, but writing only reads the rows.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(&image.bytes[static_cast<std::size_t>(y) * image.width * 3]);
  }
  const bool written = WriteChunks(png, info, file.get(), image, rows.data(), tagging);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes can still fail to reach the disk; flushing here catches that, because the
  // result of the later fclose is ignored.
  if (!written || std::fflush(file.get()) != 0) {
    throw std::runtime_error("failed writing " + path);
  }
}

}  // namespace artgen
