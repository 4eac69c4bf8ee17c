#pragma once
// The Linux backend: Xlib windows for the full-screen run, the preview and the X11 saver daemon's
// window; the running state as a per-user lock; the browser through xdg-open; one message wait
// over the X connection, the termination signals and the timers' deadlines.
#include <memory>

#include "platform/backend.h"
#include "platform/gtk/dialog_toolkit.h"
#include "platform/x11/display_connection.h"
#include "platform/x11/paint_requests.h"
#include "platform/x11/running_lock.h"
#include "platform/x11/termination_signals.h"

namespace platform {

class X11Backend : public Backend {
 public:
  X11Backend();
  ~X11Backend() override;

  uint32_t Milliseconds() override;
  std::string ExecutablePath() override;
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  std::optional<DesktopMode> QueryDesktop() override;
  void SleepUntil(uint32_t deadlineMs) override;

  std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request) override;
  WindowEdges DesktopRect() override;
  std::vector<WindowEdges> WorkAreas() override;
  std::optional<WindowEdges> ClientRect(NativeHandle window) override;
  std::optional<WindowEdges> WindowRect(NativeHandle window) override;
  std::unique_ptr<ToolkitWindow> CreateToolkitWindow(const std::string& title, int32_t x, int32_t y,
                                                     int32_t width, int32_t height,
                                                     WindowStyle style) override;
  void MakeVisibleChild(NativeHandle window, NativeHandle parent) override;
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         ToolkitWindow& parent) override;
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
  // How long the message wait may block: until the next timer deadline or termination repeat.
  std::optional<uint32_t> LongestWait();

  x11::TerminationSignals signals_;
  x11::RunningLock runningLock_;
  x11::PaintRequests paints_;
  std::unique_ptr<x11::DisplayConnection> connection_;
  // The settings dialog's toolkit, loaded and started by its window; while it exists its main
  // loop is the message wait.
  std::unique_ptr<DialogToolkit> dialogToolkit_;
  bool dialogToolkitTried_ = false;
  bool connectionTried_ = false;
};

}  // namespace platform
