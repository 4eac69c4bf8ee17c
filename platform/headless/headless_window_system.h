#pragma once
// The headless backend's window system: the program's windows, controls, canvases and full-screen
// display, and the foreign (host) windows a test registers, all kept as records. Destroying or
// resizing a window raises what a real window system would raise: a close request to the windows
// made its children, application terminate or window size to a canvas attached to it.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_full_screen.h"
#include "platform/headless/headless_records.h"

namespace platform {

class HeadlessWindowSystem {
 public:
  // Frame added around a titled window's client area.
  static constexpr int32_t kFrameWidth = 3;
  static constexpr int32_t kCaptionHeight = 22;
  // Width of a bordered canvas's sunken edge on each side.
  static constexpr int32_t kCanvasBorder = 2;

  // Titled windows and what is made in them are scaled from 96 dpi to dpi. monitors: the monitors
  // a full-screen display covers, the primary first; none, one monitor of the requested size at
  // the origin.
  HeadlessWindowSystem(HeadlessClock& clock, VerticalBlank blank, int32_t dpi,
                       std::vector<WindowEdges> monitors)
      : clock_(clock), blank_(blank), dpi_(dpi), monitors_(std::move(monitors)) {}

  // Another program's window, with its outer rectangle and client size.
  void AddForeignWindow(NativeHandle handle, const WindowEdges& windowRect, int32_t clientWidth,
                        int32_t clientHeight, bool inputOnly);
  // The window goes; see the class comment for what that raises.
  void DestroyWindow(NativeHandle handle, EventQueue& queue);
  // The window goes as when its process ends without destroying it: nothing is raised, and only a
  // query of the handle finds that it is gone.
  void LoseWindow(NativeHandle handle);
  void ResizeWindow(NativeHandle handle, int32_t clientWidth, int32_t clientHeight,
                    EventQueue& queue);

  // Monitors plugged in, removed, moved or resized: an open full-screen display follows at once.
  void ChangeMonitors(std::vector<WindowEdges> monitors);
  // The primary monitor's mode switches to hz: an open full-screen display follows at once, and
  // displays opened later blank at that rate.
  void ChangeRefreshRate(int32_t hz);

  std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request);
  // Whether the full-screen display can be seen (its monitor awake and nothing covering it).
  void SetDisplaySeen(bool seen) { displaySeen_ = seen; }
  // Whether one monitor (an index into the layout) of an open full-screen display is left
  // uncovered.
  void SetMonitorSeen(std::size_t monitor, bool seen);
  std::optional<WindowEdges> ClientRect(NativeHandle window) const;
  std::optional<WindowEdges> WindowRect(NativeHandle window) const;
  bool ShowsOutput(NativeHandle window) const;
  std::unique_ptr<ToolkitWindow> CreateToolkitWindow(const std::string& title, int32_t x, int32_t y,
                                                     int32_t width, int32_t height,
                                                     WindowStyle style);
  void MakeVisibleChild(NativeHandle window, NativeHandle parent);
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         const ToolkitWindow& parent);
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       const ToolkitWindow& parent, bool bordered);
  std::unique_ptr<Canvas> AttachCanvas(NativeHandle window);

  // What a key-down raised by source (a toolkit window or one of its controls) does when its window
  // has dialog keys: Escape presses the cancel button, Enter the focused push button or else the
  // default one. None for any other key or window.
  std::optional<TEvent> DialogKeyAction(int32_t keyCode, const EventSource* source) const;

  // The user replaces the text of a text field (source: its control) with text. False when source
  // is no text field.
  bool TypeInto(const EventSource* source, const std::string& text);

  // Message delivery: a key-down counts for the open full-screen display; requested redraws
  // become canvas paints once everything else has been delivered.
  void CountKeyDown(int32_t keyCode);
  bool PaintsPending() const;
  void PostPendingPaints(EventQueue& queue);
  bool FullScreenOpen() const;

  // Everything created or registered, oldest first.
  const std::deque<WindowRecord>& Windows() const { return windows_; }
  const std::deque<ControlRecord>& Controls() const { return controls_; }
  const std::deque<CanvasRecord>& Canvases() const { return canvases_; }
  const std::deque<FullScreenRecord>& FullScreens() const { return fullScreens_; }
  // The window with that handle, gone or not; none when there never was one.
  const WindowRecord* FindWindow(NativeHandle handle) const;
  // The control holding the keyboard focus; none before any took it.
  const ControlRecord* Focused() const { return focused_; }

 private:
  WindowRecord* LiveWindow(NativeHandle handle);
  const WindowRecord* LiveWindow(NativeHandle handle) const;
  NativeHandle NewHandle() const;

  HeadlessClock& clock_;
  VerticalBlank blank_;
  int32_t dpi_;
  std::vector<WindowEdges> monitors_;
  std::deque<WindowRecord> windows_;
  std::deque<ControlRecord> controls_;
  std::deque<CanvasRecord> canvases_;
  std::deque<FullScreenRecord> fullScreens_;
  const ControlRecord* focused_ = nullptr;
  bool displaySeen_ = true;
};

}  // namespace platform
