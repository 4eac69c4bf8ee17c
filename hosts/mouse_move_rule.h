#pragma once
// When a mouse movement ends the full-screen run: a jump of 2 pixels or more along either axis
// between two consecutive mouse-move events. The first move of a run only sets the last position,
// so where the pointer rests when the run begins never ends it, and slow movement (at most 1 pixel
// per event) never does, however far it goes.
#include <cstdint>
#include <optional>

namespace glimmerfall {

class MouseMoveRule {
 public:
  // True when the move to (x, y) ends the run; otherwise remembers (x, y) as the last position.
  bool EndsRun(int32_t x, int32_t y);

 private:
  struct Position {
    int32_t mx;
    int32_t my;
  };
  std::optional<Position> last_;
};

}  // namespace glimmerfall
