#pragma once
// The settings dialog's window, controls and canvas on GTK 3. GTK is initialised only when this
// object is made, so the full-screen run and the preview never load it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/events/event_queue.h"
#include "platform/window_system.h"

namespace platform {

class GtkDialogToolkit {
 public:
  // Available() is false when GTK cannot open the display.
  explicit GtkDialogToolkit(EventQueue& queue);
  ~GtkDialogToolkit();
  GtkDialogToolkit(const GtkDialogToolkit&) = delete;
  GtkDialogToolkit& operator=(const GtkDialogToolkit&) = delete;

  bool Available() const { return available_; }

  // A titled window of fixed size with a close box whose client area is the given rectangle;
  // shown at once, that is as soon as the program waits for events and it can be painted.
  std::unique_ptr<ToolkitWindow> CreateWindow(const std::string& title, int32_t x, int32_t y,
                                              int32_t width, int32_t height);
  // None unless parent was made here.
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         ToolkitWindow& parent);
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       ToolkitWindow& parent, bool bordered);
  bool Owns(const ToolkitWindow& window) const;

  // Blocks in GTK's main loop until something was dispatched or timeoutMs passed (nullopt: no
  // limit), then dispatches everything pending.
  void WaitAndDeliver(std::optional<uint32_t> timeoutMs);
  void DeliverPending();

 private:
  EventQueue& queue_;
  bool available_ = false;
  int fontDpi_ = kBaseDpi;
};

}  // namespace platform
