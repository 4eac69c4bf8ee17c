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

// A host whose client area can hold the preview: a window that shows output, has an area, and is
// not the desktop itself (a preview there would cover the screen with a window no input ends).
std::optional<platform::WindowEdges> HostArea(platform::Backend& backend,
                                              platform::NativeHandle host) {
  const std::optional<platform::WindowEdges> area = backend.ClientRect(host);
  if (!area || area->right <= 0 || area->bottom <= 0 || !backend.ShowsOutput(host) ||
      backend.DesktopWindow() == host) {
    return std::nullopt;
  }
  return area;
}

}  // namespace

void RunPreviewWindow(Scene& scene, platform::Services& services,
                      const std::vector<std::string>& arguments) {
  platform::Backend& backend = *services.backend;
  // Ticks from here to the loop merge into one waiting tick.
  const platform::RunningTimer previewTimer(services.timers, kTicksPerSecond,
                                            backend.Milliseconds());
  const platform::NativeHandle prevHWnd = settings::HostHandle(arguments);
  const std::optional<platform::WindowEdges> prevRect = HostArea(backend, prevHWnd);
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
    // A host whose process ended without destroying its window takes ours with it, and where no
    // close request comes then, each tick asks whether the host is still there.
    if (id == platform::event_id::kTimerTick && !backend.ReportsLostParent() &&
        !backend.ClientRect(prevHWnd)) {
      return;
    }
    AnimateOnCanvas(scene, *previewCanvas, id);
  }
}

}  // namespace glimmerfall
