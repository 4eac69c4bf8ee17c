#pragma once
// One recorded drawing operation with every piece of state its pixels depend on, so that two
// frames can be compared command by command.
#include <cstdint>
#include <vector>

#include "platform/graphics/image.h"

namespace platform::graphics {

enum class BlendMode { kMask, kAlpha };

enum class CommandKind { kClear, kDraw, kTile };

struct DrawCommand {
  CommandKind kind = CommandKind::kClear;
  uint32_t clearColor = 0;  // kClear: 0x00RRGGBB
  // kDraw and kTile. Holding the image keeps it (and its address) alive while any recorded frame
  // or cached background still refers to it.
  ImageRef image;
  int frame = 0;
  float x = 0.0f;
  float y = 0.0f;
  BlendMode blend = BlendMode::kMask;
  uint8_t alpha = 255;  // the surface alpha in 1/255 steps
  // kDraw only: tiles ignore the transform.
  float rotationDegrees = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

// Equal when they certainly produce the same pixels: same kind, same image object and the same
// bits in every field that kind uses.
bool SameCommand(const DrawCommand& a, const DrawCommand& b);

// How many leading commands the two lists share.
std::size_t CommonPrefixLength(const std::vector<DrawCommand>& a,
                               const std::vector<DrawCommand>& b);

}  // namespace platform::graphics
