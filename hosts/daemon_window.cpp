#include "hosts/daemon_window.h"

#include <memory>

#include "scene/canvas_animation.h"
#include "scene/drawing_target.h"

namespace glimmerfall {

namespace {
constexpr int kTicksPerSecond = 100;

// The gifts' sizes and speeds are fixed for the window's size when they are made, so a window
// that changes size (a host's preview grown to full screen) gets new ones, as a new monitor does.
void RefillForNewSize(Scene& scene) {
  scene.AdjustImageNumber(-scene.HeldGifts());
  scene.Initialise(scene.imageNumber);
}
}  // namespace

void RunDaemonWindow(Scene& scene, platform::Services& services, platform::NativeHandle window) {
  platform::Backend& backend = *services.backend;
  const std::unique_ptr<platform::Canvas> canvas = backend.AttachCanvas(window);
  if (!canvas) {
    return;
  }
  const platform::graphics::Surface& surface = canvas->DrawingSurface();
  scene.screenWidth = surface.Width();
  scene.screenHeight = surface.Height();
  const DrawingTarget target(services.drawing, canvas->DrawingSurface());
  scene.Initialise(scene.imageNumber);
  const platform::RunningTimer timer(services.timers, kTicksPerSecond, backend.Milliseconds());
  while (true) {
    const int32_t id = services.events.Wait(backend);
    const platform::TEvent& event = services.events.Current();
    if (id == platform::event_id::kAppTerminate) {
      return;
    }
    if (FollowCanvasSize(scene, services.drawing, *canvas, event)) {
      RefillForNewSize(scene);
    } else {
      AnimateOnCanvas(scene, *canvas, id);
    }
  }
}

}  // namespace glimmerfall
