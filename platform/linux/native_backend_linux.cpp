// The Linux program holds both window systems and picks one as it starts.
#include <cstdlib>
#include <string>

#include "platform/linux/session_choice.h"
#include "platform/native_backend.h"
#include "platform/wayland/wayland_backend.h"
#include "platform/x11/x11_backend.h"

namespace platform {

// A Wayland session whose compositor cannot be reached, or offers no shell to cover outputs with,
// falls back to X11 through Xwayland where there is one; without one, the modes that need windows
// say why there are none.
std::unique_ptr<Backend> CreateNativeBackend(WindowUse use) {
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (ChooseWindowSystem(std::getenv("GLIMMERFALL_BACKEND"), waylandDisplay, use) ==
      WindowSystem::kWayland) {
    std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::Open();
    const bool coversOutputs = connection != nullptr && (connection->LayerShell() != nullptr ||
                                                         connection->WmBase() != nullptr);
    if (coversOutputs) {
      return std::make_unique<WaylandBackend>(std::move(connection));
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
      return std::make_unique<X11Backend>(
          std::string("the Wayland compositor at ") +
          (waylandDisplay != nullptr ? waylandDisplay : "wayland-0") +
          (connection == nullptr ? " cannot be reached"
                                 : " offers neither the layer shell nor xdg-shell") +
          ", and no X display is set");
    }
  }
  return std::make_unique<X11Backend>();
}

}  // namespace platform
