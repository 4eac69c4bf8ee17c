/*
 * Splits the animation over two events: a tick changes the gifts and a paint shows them, so Update
 * runs once for each tick delivered, whatever the number of paints.
 */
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

bool FollowCanvasSize(Scene& scene, platform::graphics::DrawingLayer& drawing,
                      platform::Canvas& canvas, const platform::TEvent& event) {
  if (event.id != platform::event_id::kWindowSize || event.source != &canvas) {
    return false;
  }
  // A gift left outside a smaller extent is put on the new edge by its next Update. Its speed and
  // scale stay those of the size it was created for.
  scene.screenWidth = event.x;
  scene.screenHeight = event.y;
  drawing.SetCurrentSurface(&canvas.DrawingSurface());
  return true;
}

}  // namespace glimmerfall
