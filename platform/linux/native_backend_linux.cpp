// The Linux program holds both window systems and picks one as it starts.
#include <cstdio>
#include <cstdlib>

#include "platform/linux/session_choice.h"
#include "platform/native_backend.h"
#include "platform/wayland/wayland_backend.h"
#include "platform/x11/x11_backend.h"

namespace platform {

// A Wayland session whose compositor cannot be reached, or offers no shell to cover outputs with,
// falls back to X11 through Xwayland where there is one.
std::unique_ptr<Backend> CreateNativeBackend(WindowUse use) {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (ChooseWindowSystem(std::getenv("GLIMMERFALL_BACKEND"), waylandDisplay, use) ==
      WindowSystem::kWayland) {
    std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open();
    const bool coversOutputs = connection != nullptr && (connection->LayerShell() != nullptr ||
                                                         connection->WmBase() != nullptr);
    const char* display = std::getenv("DISPLAY");
    const bool x11Reachable = display != nullptr && *display != '\0';
    if (coversOutputs || !x11Reachable) {
      if (!coversOutputs) {
        std::fprintf(stderr,
                     "glimmerfall: the Wayland compositor at %s %s, and no X display is set\n",
                     waylandDisplay != nullptr ? waylandDisplay : "wayland-0",
                     connection == nullptr ? "cannot be reached"
                                           : "offers neither the layer shell nor xdg-shell");
      }
      if (connection != nullptr) {
        return std::make_unique<WaylandBackend>(std::move(connection));
      }
    }
  }
  return std::make_unique<X11Backend>();
}

}  // namespace platform
