#pragma once
// The settings dialog's toolkit as the backend sees it. It lives in a module of its own, opened
// only when the dialog is wanted, so that the full-screen run, the preview and the daemon modes
// never map the toolkit's libraries.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"

namespace platform {

class DialogToolkit {
 public:
  virtual ~DialogToolkit() = default;

  // A titled window of fixed size with a close box whose client area is the given rectangle;
  // shown at once, that is as soon as the program waits for events and it can be painted.
  virtual std::unique_ptr<ToolkitWindow> CreateWindow(const std::string& title, int32_t x,
                                                      int32_t y, int32_t width, int32_t height) = 0;
  // None unless parent was made here.
  virtual std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text,
                                                 int32_t x, int32_t y, int32_t width,
                                                 int32_t height, ToolkitWindow& parent) = 0;
  virtual std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                               ToolkitWindow& parent, bool bordered) = 0;
  virtual bool Owns(const ToolkitWindow& window) const = 0;
  // Backend::ThemeScreenSaverManager, as the toolkit's connections see the session.
  virtual std::string ThemeScreenSaverManager() = 0;

  // Blocks in the toolkit's main loop until something was dispatched or timeoutMs passed
  // (nullopt: no limit); DeliverPending then dispatches the rest.
  virtual void WaitAndDeliver(std::optional<uint32_t> timeoutMs) = 0;
  virtual void DeliverPending() = 0;
};

// The window system the dialog is shown on: the one the program's backend speaks, so that the
// dialog's windows are of the same kind as the program's.
enum class DialogDisplay { kX11, kWayland };

// The module's one entry point, found by name: a toolkit posting into queue, or null when it
// cannot open the display.
using CreateDialogToolkitFunction = DialogToolkit* (*)(EventQueue& queue, DialogDisplay display);
inline constexpr const char* kCreateDialogToolkitSymbol = "glimmerfall_create_dialog_toolkit";
// The module's file name, looked for beside the program first.
inline constexpr const char* kDialogModuleName = "glimmerfall-dialog.so";

// Opens the module and makes the toolkit; none when the module cannot be found or loaded or the
// toolkit cannot start. The module stays loaded until the process ends.
std::unique_ptr<DialogToolkit> LoadDialogToolkit(EventQueue& queue, DialogDisplay display);

}  // namespace platform
