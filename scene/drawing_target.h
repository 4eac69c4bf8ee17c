#pragma once
// Makes a display mode's surface the drawing layer's target for as long as the mode runs, and no
// surface afterwards, so that nothing can draw into a surface that is gone.
#include "platform/graphics/drawing_layer.h"
#include "platform/graphics/surface.h"

namespace glimmerfall {

class DrawingTarget {
 public:
  DrawingTarget(platform::graphics::DrawingLayer& drawing, platform::graphics::Surface& surface)
      : drawing_(drawing) {
    drawing_.SetCurrentSurface(&surface);
  }
  ~DrawingTarget() { drawing_.SetCurrentSurface(nullptr); }
  DrawingTarget(const DrawingTarget&) = delete;
  DrawingTarget& operator=(const DrawingTarget&) = delete;

 private:
  platform::graphics::DrawingLayer& drawing_;
};

}  // namespace glimmerfall
