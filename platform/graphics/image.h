#pragma once
// A decoded picture cut into equal frames, with the handle point that draws are placed by.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::graphics {

struct Rgb {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

class Image {
 public:
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  int FrameCount() const { return frameCount_; }
  float HandleX() const { return handleX_; }
  float HandleY() const { return handleY_; }

 private:
  friend class DrawingLayer;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int frameCount_ = 0;
  float handleX_ = 0.0f;
  float handleY_ = 0.0f;
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace platform::graphics
