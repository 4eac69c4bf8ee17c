#pragma once
// The one interface an operating system implements. The program's own logic reaches the system only
// through this class; the headless backend implements it in memory for tests and tools.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/events/event_queue.h"
#include "platform/timer/millisecond_clock.h"
#include "platform/timer/periodic_timer.h"
#include "platform/window_system.h"

namespace platform {

// What a device context of the desktop reports.
struct DesktopMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;
  int32_t planes = 1;
  int32_t refreshHz = 0;  // 0 or 1: the hardware's default rate
};

// Milliseconds and SleepUntil come from MillisecondClock.
class Backend : public MessagePump, public MillisecondClock {
 public:
  // Delivered messages become events in this queue; due timers fire into it.
  void Attach(EventQueue& queue, TimerSet& timers) {
    queue_ = &queue;
    timers_ = &timers;
  }

  // The running program's full path as the system reports it.
  virtual std::string ExecutablePath() = 0;
  // Sets the system's screen-saver-running state; stores the previous state in *previous when the
  // system reports it, and leaves *previous alone otherwise.
  virtual void SetScreenSaverRunning(int32_t running, int32_t* previous) = 0;
  // Hands an address to the user's browser without waiting.
  virtual void OpenWebAddress(const std::string& address) = 0;
  // The desktop's display mode; none when no device context can be had.
  virtual std::optional<DesktopMode> QueryDesktop() = 0;

  // The window system. A backend without one keeps these defaults: nothing opens, every query
  // fails, and the modes that need windows end at once.

  // Why no window system can be reached, as a sentence for the user ("cannot open the X display
  // ':5'"); empty when it can.
  virtual std::string WindowSystemProblem() { return {}; }

  // The full-screen display over every monitor, the primary in the mode nearest the request; none
  // when it cannot be opened.
  virtual std::unique_ptr<FullScreenDisplay> OpenFullScreen(const FullScreenRequest& request);
  // The whole virtual screen (the bounding rectangle of all monitors).
  virtual WindowEdges DesktopRect();
  // Each monitor's work area (the part that panels and task bars leave free), the primary's
  // first; this default is the whole virtual screen as one.
  virtual std::vector<WindowEdges> WorkAreas();
  // Client rectangle (left and top 0) and outer rectangle in screen coordinates of any window, this
  // program's or another's; none when the handle names no window.
  virtual std::optional<WindowEdges> ClientRect(NativeHandle window);
  virtual std::optional<WindowEdges> WindowRect(NativeHandle window);
  // Whether what a child window draws can be seen in the window: false for a window that only
  // takes input (X11's InputOnly class) and for a handle that names no window.
  virtual bool ShowsOutput(NativeHandle window);
  virtual std::unique_ptr<ToolkitWindow> CreateToolkitWindow(const std::string& title, int32_t x,
                                                             int32_t y, int32_t width,
                                                             int32_t height, WindowStyle style);
  // Turns window into a visible child of parent, keeping its position and size: its style word,
  // then its parent, then its parent word. When the parent is destroyed, the window receives a
  // close request.
  virtual void MakeVisibleChild(NativeHandle window, NativeHandle parent);
  // Whether such a window also receives the close request when the parent goes without being
  // destroyed (its owner's process ended). Where it does, nobody need ask after the parent.
  virtual bool ReportsLostParent() const { return false; }
  virtual std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text,
                                                 int32_t x, int32_t y, int32_t width,
                                                 int32_t height, ToolkitWindow& parent);
  virtual std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                               ToolkitWindow& parent, bool bordered);
  // A canvas over the whole of a window another program owns (the X11 saver daemon's). It follows
  // the window's size: window size (16386) with the canvas as source and the new size in x and y.
  // The window's destruction raises application terminate. None when the handle names no window.
  virtual std::unique_ptr<Canvas> AttachCanvas(NativeHandle window);
  // The window that covers the whole screen beneath all others (X11's root window, Windows'
  // desktop window); none without a window system.
  virtual std::optional<NativeHandle> DesktopWindow();
  // The desktop's own screen-saver manager, named for the user ("MATE's screen saver"), when one
  // runs that shows this program among its themes; empty when none does. Asked once a toolkit
  // window is open.
  virtual std::string ThemeScreenSaverManager() { return {}; }

 protected:
  EventQueue* queue_ = nullptr;
  TimerSet* timers_ = nullptr;
};

}  // namespace platform
