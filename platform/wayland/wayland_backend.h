#pragma once
// The Wayland backend: the full-screen run as one surface per output, the settings dialog through
// the dialog module, and one message wait over the compositor's connection, the termination
// signals and the timers' deadlines. Windows of other programs (a preview host, the X11 saver
// daemon's) are X windows, which this backend does not reach: those modes run on X11.
#include <memory>

#include "platform/linux/linux_backend.h"
#include "platform/wayland/wayland_connection.h"

namespace platform {

class WaylandBackend : public LinuxBackend {
 public:
  explicit WaylandBackend(std::unique_ptr<wayland::WaylandConnection> connection);
  ~WaylandBackend() override;

  std::optional<DesktopMode> QueryDesktop() override;
  std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request) override;
  WindowEdges DesktopRect() override;
  std::vector<WindowEdges> WorkAreas() override;
  std::unique_ptr<ToolkitWindow> CreateToolkitWindow(const std::string& title, int32_t x, int32_t y,
                                                     int32_t width, int32_t height,
                                                     WindowStyle style) override;
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       ToolkitWindow& parent, bool bordered) override;

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  // The primary output; none while the compositor reports none.
  wayland::WaylandOutput* Primary() const;
  // The compositor went away: the run ends as a close request would end it, once.
  void DeliverConnectionLoss();

  std::unique_ptr<wayland::WaylandConnection> connection_;
  bool lossReported_ = false;
};

}  // namespace platform
