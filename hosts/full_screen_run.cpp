#include "hosts/full_screen_run.h"

#include <memory>
#include <optional>

#include "hosts/monitor_scenes.h"
#include "hosts/present_pacer.h"
#include "scene/product_page.h"

namespace glimmerfall {

namespace {
constexpr int32_t kLowestDepth = 16;
constexpr int32_t kLowestRequestedRate = 60;
// While nobody can see the display, a pass of the loop waits this long instead of drawing and
// presenting: input is still polled, so it still ends the run within 100 ms.
constexpr uint32_t kUnseenPassMs = 50;

// The display mode to ask for: the desktop's own, or none when its colour depth is too low even
// after falling back to the plane count.
std::optional<platform::FullScreenRequest> RequestFor(const platform::DesktopMode& desktop) {
  platform::FullScreenRequest request;
  request.width = desktop.width;
  request.height = desktop.height;
  request.depth = desktop.bitsPerPixel;
  if (request.depth < kLowestDepth) {
    request.depth = desktop.planes;
  }
  if (request.depth < kLowestDepth) {
    return std::nullopt;
  }
  // 0 and 1 mean the hardware's default rate; anything below 60 is not asked for.
  request.refreshHz = desktop.refreshHz < kLowestRequestedRate ? -1 : desktop.refreshHz;
  return request;
}

bool IsInput(int32_t eventId) {
  return eventId != platform::event_id::kAppTerminate &&
         eventId != platform::event_id::kWindowClose;
}

// Acts on one polled event; true when it ends the run.
bool EndsRun(const platform::TEvent& event, platform::Backend& backend,
             platform::FullScreenDisplay& display, MouseMoveRule& pointer) {
  namespace id = platform::event_id;
  switch (event.id) {
    case id::kMouseDown:
    case id::kAppTerminate:
    case id::kWindowClose:
      return true;
    case id::kKeyDown:
      // F5 may have gone down while the images loaded; that press was dropped, its count was not.
      if (display.TakeKeyPressCount(platform::key_code::kF5) != 0) {
        backend.OpenWebAddress(ProductWebAddress());
      }
      return true;
    case id::kMouseMove:
      return pointer.EndsRun(event.x, event.y);
    default:
      return false;
  }
}
}  // namespace

void RunFullScreen(Scene& scene, platform::Services& services, MouseMoveRule& pointer) {
  platform::Backend& backend = *services.backend;
  const std::optional<platform::DesktopMode> desktop = backend.QueryDesktop();
  if (!desktop) {
    return;
  }
  scene.screenWidth = desktop->width;
  scene.screenHeight = desktop->height;
  const std::optional<platform::FullScreenRequest> request = RequestFor(*desktop);
  if (!request) {
    return;
  }
  const std::unique_ptr<platform::FullScreenDisplay> display = backend.OpenFullScreen(*request);
  if (!display) {
    return;
  }
  display->HidePointer();
  MonitorScenes scenes(scene);
  scenes.Follow(display->Monitors(), services.drawing);
  services.events.DropPending(backend);
  PresentPacer pacer(backend, *display, PacingForReportedRate(desktop->refreshHz));
  while (true) {
    services.events.Poll(backend);
    if (EndsRun(services.events.Current(), backend, *display, pointer)) {
      if (IsInput(services.events.Current().id)) {
        display->HandOverAfterInput();
      }
      return;
    }
    // The display has already followed the change; the scenes follow before anything is drawn.
    if (display->TakeLayoutChange()) {
      scenes.Follow(display->Monitors(), services.drawing);
    }
    scenes.Update();
    if (display->CanBeSeen()) {
      scenes.Draw(services.drawing, *display);
      pacer.Present();
    } else {
      backend.SleepUntil(backend.Milliseconds() + kUnseenPassMs);
    }
  }
}

}  // namespace glimmerfall
