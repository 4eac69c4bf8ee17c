/*
 * Converts a pixel buffer to packed RGB rows in memory, then has libpng encode them to a file.
 * WritePng owns the buffers, the file and the libpng structures, while WriteRows makes the libpng
 * calls that may jump. A failure there comes back as false, so WritePng's cleanup still runs.
 */
#include "platform/graphics/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform::graphics {
namespace {

// Errors leave through the write struct's jump buffer, back into WriteRows.
void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// Writes the already converted RGB rows. Holds no C++ object with a destructor, because an error
// jumps straight back to the setjmp here.
bool WriteRows(png_structp png, png_infop info, FILE* file, png_bytepp rows, int width,
               int height) {
  // Must come before the calls below: OnError jumps here, and setjmp then returns 1.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) {
    return false;
  }
  // Widened before multiplying, so the size arithmetic is not done in int.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::vector<uint8_t> rgb(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rgb.data() + y * rowBytes;
    rows[y] = row;
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
      // The top byte is dropped: 0x00112233 is stored as 11 22 33.
      row[x * 3] = static_cast<uint8_t>(pixel >> 16);
      row[x * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
      row[x * 3 + 2] = static_cast<uint8_t>(pixel);
    }
  }

  // Opening truncates an existing file, so bad arguments are rejected before this.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool written =
      info != nullptr && WriteRows(png, info, file.get(), rows.data(), width, height);
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  // Flushing here exposes errors in buffered output, since the result of the closing fclose is
  // discarded.
  return written && std::fflush(file.get()) == 0 && !std::ferror(file.get());
}

}  // namespace platform::graphics
