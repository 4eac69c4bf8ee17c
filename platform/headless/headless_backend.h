#pragma once
// The in-memory backend: a desktop of configurable mode, a virtual millisecond clock, an in-memory
// window system, scripted input and a record of everything the program asked of the system. Real
// programs run on it unchanged.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics/pixel_rect.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_screen.h"
#include "platform/headless/headless_window_system.h"
#include "platform/headless/scripted_source.h"

namespace platform {

// Thrown when the program waits for input (or, full screen, polls for it) and the script holds
// nothing more: a real system would go on forever, blocked or ticking; a test must end instead.
class HeadlessIdle : public std::runtime_error {
 public:
  HeadlessIdle() : std::runtime_error("waiting for input that the script no longer holds") {}
};

class HeadlessBackend : public Backend {
 public:
  struct Config {
    std::optional<DesktopMode> desktop = DesktopMode{1024, 768, 32, 1, 60};
    // The whole virtual screen, which the desktop window covers.
    WindowEdges virtualScreen{0, 0, 1024, 768};
    // Each monitor's work area, the primary's first; none: the virtual screen is the one.
    std::vector<WindowEdges> workAreas;
    // The density of the screen titled windows open on.
    int32_t dpi = kBaseDpi;
    // The monitors a full-screen display covers, the primary first; none: one monitor of the
    // requested size at (0, 0).
    std::vector<WindowEdges> monitors;
    // The desktop (root) window's handle; none: the system has none to offer.
    std::optional<NativeHandle> desktopWindow;
    // False: the display refuses every full-screen mode.
    bool fullScreenOpens = true;
    VerticalBlank verticalBlank;
    std::string executablePath = "/opt/glimmerfall/glimmerfall";
    int32_t screenSaverRunning = 0;  // the system state found at start
    bool reportsPreviousState = true;
    uint32_t startMs = 100000;
    // The desktop's screen-saver manager that shows the program as a theme; empty: none runs.
    std::string themeScreenSaverManager;
  };

  HeadlessBackend() : HeadlessBackend(Config{}) {}
  explicit HeadlessBackend(Config config);

  // Scripting: what the window system raises, and does, once the clock reaches atMs. Happenings
  // due at the same time take place in the order they were scripted.
  void ScriptEvent(uint32_t atMs, const TEvent& event, ScriptedSource source = {});
  // The user types: the text field's text becomes text, and it raises its edited action.
  void ScriptTyping(uint32_t atMs, ScriptedSource field, std::string text);
  void ScriptDestroyWindow(uint32_t atMs, NativeHandle window);
  // The window's process ends without destroying it (HeadlessWindowSystem::LoseWindow).
  void ScriptLoseWindow(uint32_t atMs, NativeHandle window);
  void ScriptResizeWindow(uint32_t atMs, NativeHandle window, int32_t clientWidth,
                          int32_t clientHeight);
  // The monitor falls asleep (false) or wakes up (true), or the display is covered or uncovered.
  void ScriptDisplaySeen(uint32_t atMs, bool seen);
  // The monitors become these (the primary first), as when one is plugged in or removed.
  void ScriptMonitorLayout(uint32_t atMs, std::vector<WindowEdges> monitors);
  // The primary monitor switches to a mode of another refresh rate.
  void ScriptRefreshRate(uint32_t atMs, int32_t hz);
  // One monitor (an index into the layout) is covered (false) or uncovered (true).
  void ScriptMonitorSeen(uint32_t atMs, std::size_t monitor, bool seen);
  // Another program's window (a host), from now on.
  void AddHostWindow(NativeHandle handle, const WindowEdges& windowRect, int32_t clientWidth,
                     int32_t clientHeight, bool inputOnly = false);

  // Copies the damaged rectangles of a finished frame to the in-memory screen (all of it when the
  // frame's size differs from the screen's), as a system backend copies them to its window.
  void PresentFrame(const uint32_t* pixels, int width, int height,
                    const std::vector<graphics::PixelRect>& damaged);
  // What the screen shows: the presented frames as they landed, rectangle by rectangle.
  const std::vector<uint32_t>& Screen() const { return screen_.Pixels(); }

  // What the program asked of the system.
  const std::vector<int32_t>& ScreenSaverStateRequests() const { return stateRequests_; }
  int32_t ScreenSaverRunning() const { return screenSaverRunning_; }
  const std::vector<std::string>& OpenedAddresses() const { return openedAddresses_; }
  const HeadlessWindowSystem& Windows() const { return windows_; }

  uint32_t Milliseconds() override { return clock_.Now(); }
  std::string ExecutablePath() override { return config_.executablePath; }
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  std::optional<DesktopMode> QueryDesktop() override { return config_.desktop; }
  void SleepUntil(uint32_t deadlineMs) override { clock_.AdvanceTo(deadlineMs); }

  std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request) override;
  WindowEdges DesktopRect() override { return config_.virtualScreen; }
  std::vector<WindowEdges> WorkAreas() override;
  std::optional<WindowEdges> ClientRect(NativeHandle window) override;
  std::optional<WindowEdges> WindowRect(NativeHandle window) override;
  bool ShowsOutput(NativeHandle window) override { return windows_.ShowsOutput(window); }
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
  std::optional<NativeHandle> DesktopWindow() override { return config_.desktopWindow; }
  std::string ThemeScreenSaverManager() override { return config_.themeScreenSaverManager; }

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  void Deliver(TEvent event, const ScriptedSource& source);

  Config config_;
  HeadlessClock clock_;
  HeadlessWindowSystem windows_;
  std::multimap<uint32_t, std::function<void()>> script_;
  int32_t screenSaverRunning_;
  std::vector<int32_t> stateRequests_;
  std::vector<std::string> openedAddresses_;
  HeadlessScreen screen_;
};

}  // namespace platform
