#include "scene/canvas_animation.h"

namespace glimmerfall {

bool AnimateOnCanvas(Scene& scene, platform::Canvas& canvas, int32_t eventId) {
  switch (eventId) {
    case platform::event_id::kTimerTick:
      scene.Update();
      canvas.RequestRedraw();
      return true;
    case platform::event_id::kCanvasPaint:
      scene.Draw();
      canvas.Present();
      return true;
    default:
      return false;
  }
}

}  // namespace glimmerfall
