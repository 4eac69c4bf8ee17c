#include "platform/graphics/png_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace platform::graphics {
namespace {

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

struct MemorySource {
  const uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

struct PngHeader {
  png_uint_32 width;
  png_uint_32 height;
  bool hasAlpha;
};

// Feeds libpng from memory; running out of bytes is a decoding error, not a short read.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
  if (length > source->size - source->offset) {
    png_error(png, "truncated data");
  }
  std::copy(source->data + source->offset, source->data + source->offset + length, out);
  source->offset += length;
}

// Errors leave through the read struct's jump buffer, back into ReadHeader or ReadRows.
void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
// Warnings (unknown chunks, odd profiles) do not change the pixels we read: keep quiet.
void OnWarning(png_structp, png_const_charp) {}

// Owns libpng's read structures for one decode.
class PngReader {
 public:
  PngReader() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_ != nullptr) {
      info_ = png_create_info_struct(png_);
    }
  }
  ~PngReader() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool Ready() const { return png_ != nullptr && info_ != nullptr; }
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Reads the header and asks for rows of 8-bit ARGB texels whatever the stored format. Holds no C++
// object with a destructor, because an error jumps straight back to the setjmp here.
bool ReadHeader(const PngReader& reader, MemorySource* source, const PictureLimits& limits,
                PngHeader* header) {
  png_structp png = reader.png();
  png_infop info = reader.info();
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_read_fn(png, source, ReadFromMemory);
  png_set_user_limits(png, limits.maxSide, limits.maxSide);
  png_read_info(png, info);

  header->width = png_get_image_width(png, info);
  header->height = png_get_image_height(png, info);
  if (header->width == 0 || header->height == 0 ||
      uint64_t{header->width} * header->height > limits.maxPixels) {
    return false;
  }
  const int colorType = png_get_color_type(png, info);
  const bool hasTransparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  header->hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTransparencyChunk;

  png_set_strip_16(png);
  png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
  }
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  if (hasTransparencyChunk) {
    png_set_tRNS_to_alpha(png);
  }
  // Each pixel's four bytes are read as one texel 0xAARRGGBB, so the rows go straight into the
  // picture: B G R A in memory on a little-endian machine, A R G B on a big-endian one.
  if (kLittleEndian) {
    png_set_bgr(png);
  } else {
    png_set_swap_alpha(png);
  }
  if (!header->hasAlpha) {
    png_set_filler(png, 0xFF, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == png_size_t{header->width} * 4;
}

// Reads every row (all passes when interlaced) and the chunks after the image data, so that a
// picture cut short anywhere is refused.
bool ReadRows(const PngReader& reader, png_bytepp rows) {
  png_structp png = reader.png();
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<Picture> DecodePng(const uint8_t* data, std::size_t size,
                                 const PictureLimits& limits) {
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    return std::nullopt;
  }
  PngReader reader;
  if (!reader.Ready()) {
    return std::nullopt;
  }
  MemorySource source{data, size, 0};
  PngHeader header{};
  if (!ReadHeader(reader, &source, limits, &header)) {
    return std::nullopt;
  }
  Picture picture;
  picture.width = static_cast<int>(header.width);
  picture.height = static_cast<int>(header.height);
  picture.hasAlpha = header.hasAlpha;
  picture.texels.resize(std::size_t{header.width} * header.height);
  std::vector<png_bytep> rows(header.height);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    rows[y] = reinterpret_cast<png_bytep>(picture.texels.data() + y * header.width);
  }
  if (!ReadRows(reader, rows.data())) {
    return std::nullopt;
  }
  return picture;
}

}  // namespace platform::graphics
