#include "hosts/preview_window.h"

#include <memory>
#include <optional>

#include "scene/canvas_animation.h"
#include "scene/drawing_target.h"
#include "scene/saver_name.h"
#include "settings/host_handle.h"

namespace glimmerfall {

namespace {
constexpr int kTicksPerSecond = 100;
}  // namespace

void RunPreviewWindow(Scene& scene, platform::Services& services,
                      const std::vector<std::string>& arguments) {
  platform::Backend& backend = *services.backend;
  // Ticks from here to the loop merge into one waiting tick.
  const platform::RunningTimer previewTimer(services.timers, kTicksPerSecond,
                                            backend.Milliseconds());
  const platform::NativeHandle prevHWnd = settings::HostHandle(arguments);
  const std::optional<platform::WindowEdges> prevRect = backend.ClientRect(prevHWnd);
  if (!prevRect) {
    return;
  }
  scene.screenWidth = prevRect->right;
  scene.screenHeight = prevRect->bottom;
  const std::unique_ptr<platform::ToolkitWindow> previewWindow = backend.CreateToolkitWindow(
      std::string(SAVER_NAME) + " Preview", prevRect->left, prevRect->top, prevRect->right,
      prevRect->bottom, platform::WindowStyle::kHidden);
  if (!previewWindow) {
    return;
  }
  backend.MakeVisibleChild(previewWindow->Handle(), prevHWnd);
  const std::unique_ptr<platform::Canvas> previewCanvas =
      backend.CreateCanvas(0, 0, prevRect->right, prevRect->bottom, *previewWindow, false);
  if (!previewCanvas) {
    return;
  }
  const DrawingTarget target(services.drawing, previewCanvas->DrawingSurface());
  scene.Initialise(scene.imageNumber);
  while (true) {
    const int32_t id = services.events.Wait(backend);
    if (id == platform::event_id::kAppTerminate || id == platform::event_id::kWindowClose) {
      return;
    }
    AnimateOnCanvas(scene, *previewCanvas, id);
  }
}

}  // namespace glimmerfall
