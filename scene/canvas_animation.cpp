#include "scene/canvas_animation.h"

namespace glimmerfall {

void AnimateOnCanvas(Scene& scene, platform::Canvas& canvas, int32_t eventId) {
  switch (eventId) {
    case platform::event_id::kTimerTick:
      scene.Update();
      canvas.RequestRedraw();
      break;
    case platform::event_id::kCanvasPaint:
      scene.Draw();
      canvas.Present();
      break;
    default:
      break;
  }
}

}  // namespace glimmerfall
