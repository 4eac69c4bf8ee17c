#include "hosts/mouse_move_rule.h"

#include <cstdlib>

namespace glimmerfall {

namespace {
// Widened: a difference of two 32-bit positions may not fit in 32 bits.
bool FartherThanOnePixel(int32_t from, int32_t to) {
  return std::llabs(int64_t{to} - int64_t{from}) > 1;
}
}  // namespace

bool MouseMoveRule::EndsRun(int32_t x, int32_t y) {
  if (!last_) {
    last_ = Position{x, y};
  }
  if (FartherThanOnePixel(last_->mx, x) || FartherThanOnePixel(last_->my, y)) {
    return true;
  }
  last_ = Position{x, y};
  return false;
}

}  // namespace glimmerfall
