/*
 * Decides whether recorded commands match, and how far two lists agree from the start. SameCommand
 * settles the kind first, then compares only the fields that kind uses.
 */
#include "platform/graphics/draw_command.h"

#include <cstring>

namespace platform::graphics {
namespace {

// Bitwise, so that a NaN equals itself and the comparison never depends on float rules.
bool SameBits(float a, float b) {
  // +0.0 and -0.0 differ in their sign bit, so they count as unequal here although == would match
  // them.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SamePlacement(const DrawCommand& a, const DrawCommand& b) {
  return a.image == b.image && a.frame == b.frame && SameBits(a.x, b.x) && SameBits(a.y, b.y) &&
         a.blend == b.blend && a.alpha == b.alpha;
}

}  // namespace

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind) {
    return false;
  }
  switch (a.kind) {
    case CommandKind::kClear:
      return a.clearColor == b.clearColor;
    case CommandKind::kTile:
      return SamePlacement(a, b);
    case CommandKind::kDraw:
      return SamePlacement(a, b) && SameBits(a.rotationDegrees, b.rotationDegrees) &&
             SameBits(a.scaleX, b.scaleX) && SameBits(a.scaleY, b.scaleY);
  }
  return false;
}

std::size_t CommonPrefixLength(const std::vector<DrawCommand>& a,
                               const std::vector<DrawCommand>& b) {
  std::size_t length = 0;
  // The size checks come first, so neither list is read past its end; an empty list gives 0.
  while (length < a.size() && length < b.size() && SameCommand(a[length], b[length])) {
    ++length;
  }
  return length;
}

}  // namespace platform::graphics
