/*
 * Works out from a visual's colour masks where each channel sits in a stored pixel, and uses that
 * to convert surface pixels. Of refuses formats that the conversion can't write, so a PixelFormat
 * obtained from it has three usable channels and 16 or 32 bits per pixel.
 */
#include "platform/x11/pixel_format.h"

#include <cstring>

namespace platform::x11 {
namespace {

// An 8-bit channel value narrowed or widened to `bits`: narrowing keeps the high bits, widening
// repeats the value's bits below itself, so that 0 and 255 stay the darkest and brightest values.
uint32_t Resize(uint32_t value, int bits) {
  uint32_t resized = 0;
  // Each round places the value 8 bits lower. For 10 bits, 0x80 goes in shifted left by 2 and then
  // right by 6, giving 0x202; for 5 bits, a single right shift by 3 turns 255 into 31.
  for (int filled = 0; filled < bits; filled += 8) {
    const int shift = bits - 8 - filled;
    resized |= shift >= 0 ? value << shift : value >> -shift;
  }
  return resized;
}

}  // namespace

int StoredBitsPerPixel(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  // Stands if the server lists no format for this depth.
  int bits = depth;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) {
      bits = formats[i].bits_per_pixel;
    }
  }
  if (formats != nullptr) {
    XFree(formats);
  }
  return bits;
}

std::optional<PixelFormat::Channel> PixelFormat::ChannelOf(unsigned long mask) {
  // An empty mask has to leave here, as the search for its lowest set bit would not end.
  if (mask == 0) {
    return std::nullopt;
  }
  Channel channel;
  // A mask of 0xF800 gives shift 11, then 5 bits.
  while (((mask >> channel.shift) & 1) == 0) {
    ++channel.shift;
  }
  while (((mask >> (channel.shift + channel.bits)) & 1) != 0) {
    ++channel.bits;
  }
  // The mask must be one run of bits.
  if ((mask >> (channel.shift + channel.bits)) != 0 || channel.bits > 16) {
    return std::nullopt;
  }
  return channel;
}

std::optional<PixelFormat> PixelFormat::Of(Display* display, const Visual* visual, int depth) {
  return Of(visual, StoredBitsPerPixel(display, depth));
}

std::optional<PixelFormat> PixelFormat::Of(const Visual* visual, int bitsPerPixel) {
  if (visual == nullptr || visual->c_class != TrueColor ||
      (bitsPerPixel != 16 && bitsPerPixel != 32)) {
    return std::nullopt;
  }
  const std::optional<Channel> red = ChannelOf(visual->red_mask);
  const std::optional<Channel> green = ChannelOf(visual->green_mask);
  const std::optional<Channel> blue = ChannelOf(visual->blue_mask);
  if (!red || !green || !blue) {
    return std::nullopt;
  }
  PixelFormat format;
  format.red_ = *red;
  format.green_ = *green;
  format.blue_ = *blue;
  format.bitsPerPixel_ = bitsPerPixel;
  return format;
}

bool PixelFormat::HoldsSurfacePixels() const {
  // Bits 24 to 31 lie outside the channels and don't matter here.
  return bitsPerPixel_ == 32 && red_.shift == 16 && red_.bits == 8 && green_.shift == 8 &&
         green_.bits == 8 && blue_.shift == 0 && blue_.bits == 8;
}

uint32_t PixelFormat::Convert(uint32_t pixel) const {
  // In 5-6-5, 0x00FF8000 becomes 31 << 11 | 32 << 5 | 0, which is 0xFC00.
  return Resize((pixel >> 16) & 0xFF, red_.bits) << red_.shift |
         Resize((pixel >> 8) & 0xFF, green_.bits) << green_.shift |
         Resize(pixel & 0xFF, blue_.bits) << blue_.shift;
}

void PixelFormat::ConvertRow(const uint32_t* from, int count, void* to) const {
  // The caller's buffer needs room for count pixels of 2 or 4 bytes, aligned for that size.
  if (bitsPerPixel_ == 16) {
    auto* out = static_cast<uint16_t*>(to);
    for (int i = 0; i < count; ++i) {
      out[i] = static_cast<uint16_t>(Convert(from[i]));
    }
    return;
  }
  auto* out = static_cast<uint32_t*>(to);
  for (int i = 0; i < count; ++i) {
    out[i] = Convert(from[i]);
  }
}

}  // namespace platform::x11
