#pragma once
// The X11 backend: Xlib windows for the full-screen run, the preview and the X11 saver daemon's
// window; one message wait over the X connection, the termination signals and the timers'
// deadlines.
#include <memory>

#include "platform/linux/linux_backend.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/paint_requests.h"

namespace platform {

class X11Backend : public LinuxBackend {
 public:
  // unreachableWhy: what the program tried before it came to X11, said first when no X display
  // can be opened either.
  explicit X11Backend(std::string unreachableWhy = {});
  ~X11Backend() override;

  std::optional<DesktopMode> QueryDesktop() override;
  std::string WindowSystemProblem() override;

  std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request) override;
  WindowEdges DesktopRect() override;
  std::vector<WindowEdges> WorkAreas() override;
  std::optional<WindowEdges> ClientRect(NativeHandle window) override;
  std::optional<WindowEdges> WindowRect(NativeHandle window) override;
  std::unique_ptr<ToolkitWindow> CreateToolkitWindow(const std::string& title, int32_t x, int32_t y,
                                                     int32_t width, int32_t height,
                                                     WindowStyle style) override;
  void MakeVisibleChild(NativeHandle window, NativeHandle parent) override;
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       ToolkitWindow& parent, bool bordered) override;
  std::unique_ptr<Canvas> AttachCanvas(NativeHandle window) override;
  std::optional<NativeHandle> DesktopWindow() override;
  bool ShowsOutput(NativeHandle window) override;
  // The server destroys a client's windows when its connection ends, and a visible child watches
  // its parent's destruction.
  bool ReportsLostParent() const override { return true; }

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  // The X connection, opened on first use; none when no display can be reached.
  x11::DisplayConnection* Connection();
  x11::PaintRequests paints_;
  std::unique_ptr<x11::DisplayConnection> connection_;
  bool connectionTried_ = false;
  std::string unreachableWhy_;
};

}  // namespace platform
