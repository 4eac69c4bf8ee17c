#pragma once
// The settings dialog's share of a Linux backend: titled windows, the controls and canvases made in
// them, and the message wait while the dialog is open all go to the dialog module, which is loaded
// the first time a titled window is asked for. Both window systems route alike through this class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/event_queue.h"
#include "platform/gtk/dialog_toolkit.h"
#include "platform/window_system.h"

namespace platform {

class DialogRouting {
 public:
  // The dialog is shown on the window system the backend speaks.
  explicit DialogRouting(DialogDisplay display) : display_(display) {}

  // A titled window from the dialog module; none when the module cannot be loaded or started.
  std::unique_ptr<ToolkitWindow> CreateWindow(EventQueue& queue, const std::string& title,
                                              int32_t x, int32_t y, int32_t width, int32_t height);
  // Whether parent is the module's, so that its children are made there too.
  bool Owns(const ToolkitWindow& parent) const;
  // None unless Owns(parent).
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         ToolkitWindow& parent);
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       ToolkitWindow& parent, bool bordered);

  // Empty until the module runs.
  std::string ThemeScreenSaverManager() {
    return toolkit_ ? toolkit_->ThemeScreenSaverManager() : std::string();
  }

  // Whether the module runs: its main loop is then the program's message wait.
  bool Active() const { return toolkit_ != nullptr; }
  // Only while Active().
  void WaitAndDeliver(std::optional<uint32_t> timeoutMs) { toolkit_->WaitAndDeliver(timeoutMs); }
  void DeliverPending();

 private:
  DialogDisplay display_;
  std::unique_ptr<DialogToolkit> toolkit_;
  bool tried_ = false;
};

}  // namespace platform
