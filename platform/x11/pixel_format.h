#pragma once
// How a TrueColor visual stores a pixel, and the conversion of 0x00RRGGBB surface pixels into it:
// 24 and 32 bits take them as they are; 16-bit (5-6-5) and 30-bit (10-10-10) screens need each
// channel moved and resized.
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

namespace platform::x11 {

// The bits per pixel in which the server stores pixels of the given depth (24 is kept in 32).
int StoredBitsPerPixel(Display* display, int depth);

class PixelFormat {
 public:
  // None unless the visual is TrueColor with channels of 1 to 16 bits, and the server stores
  // pixels of this depth in 16 or 32 bits.
  static std::optional<PixelFormat> Of(Display* display, const Visual* visual, int depth);
  // The same for a visual whose pixels the server stores in bitsPerPixel bits.
  static std::optional<PixelFormat> Of(const Visual* visual, int bitsPerPixel);

  int BitsPerPixel() const { return bitsPerPixel_; }
  // Stored in 32 bits as 0x00RRGGBB: surface pixels need no conversion.
  bool HoldsSurfacePixels() const;
  // Converts count surface pixels into `to`, in the byte order of this machine.
  void ConvertRow(const uint32_t* from, int count, void* to) const;

 private:
  struct Channel {
    int shift = 0;  // lowest bit of the channel in the stored pixel
    int bits = 0;
  };
  static std::optional<Channel> ChannelOf(unsigned long mask);
  uint32_t Convert(uint32_t pixel) const;

  Channel red_, green_, blue_;
  int bitsPerPixel_ = 32;
};

}  // namespace platform::x11
