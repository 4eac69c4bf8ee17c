/*
 * Implements the program's backend interface on Win32. Both message methods start the tick clock
 * before they take messages from the thread's queue and deliver them. Windows, controls, canvases
 * and the full-screen display come back as null when their native window cannot be made, so a
 * caller must test them.
 */
#pragma once
// The Windows backend: system services, windows, controls, canvases, the full-screen display and
// the message loop.
#include <memory>

#include "platform/backend.h"
#include "platform/win32/running_mutex.h"
#include "platform/win32/tick_source.h"

namespace platform::win32 {

class Win32Backend : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;

  uint32_t Milliseconds() override;
  std::string ExecutablePath() override;
  // A nonzero running that fails to take the mutex sets *previous to 1 and leaves the system flag
  // alone, so previous must not be null; zero gives the mutex back after the system call.
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  std::optional<DesktopMode> QueryDesktop() override;
  // The wait is an unsigned difference, so it holds across the counter's wrap: from 0xFFFFFFF0 to
  // 0x10 is 32 ms.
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
  std::optional<NativeHandle> DesktopWindow() override;

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  // The tick clock starts with the first periodic timer.
  void StartTicksWhenNeeded();

  // Null until the first message call builds it; later calls reuse it.
  std::unique_ptr<TickSource> ticks_;
  RunningMutex runningMutex_;
};

}  // namespace platform::win32
