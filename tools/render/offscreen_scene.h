#pragma once
// The real scene on an off-screen surface of the headless backend: what the render tool, the
// benchmarks and the whole-frame tests drive.
#include <cstdint>
#include <memory>

#include "platform/graphics/surface.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/scene.h"

namespace glimmerfall {

class OffscreenScene {
 public:
  OffscreenScene(int32_t width, int32_t height, int32_t gifts, float scale, uint32_t seed,
                 bool damageTracking, bool paintedRoom = false);
  ~OffscreenScene();

  // One frame: Update by steps ticks, Draw, the frame rasterised and presented. Returns the pixels
  // presented (the damaged rectangles the screen was sent).
  long long RenderFrame(float steps = 1.0f);

  Scene& scene() { return scene_; }
  const platform::graphics::Surface& surface() const { return surface_; }
  // The headless screen the frames are presented to.
  const platform::HeadlessBackend& backend() const { return *backend_; }
  // The room painted in this process, as the program's painter paints it for the cache.
  static platform::graphics::TexelGrid PaintedRoom(int32_t width, int32_t height);

 private:
  platform::ScopedServices services_;
  platform::HeadlessBackend* backend_;
  platform::graphics::Surface surface_;
  Scene scene_;
};

}  // namespace glimmerfall
