#pragma once
// The settings dialog's window, controls and canvas on GTK 3, built into the dialog module. GTK is
// initialised only when this object is made.
#include "platform/gtk/dialog_toolkit.h"

namespace platform {

class GtkDialogToolkit : public DialogToolkit {
 public:
  // Available() is false when GTK cannot open the display.
  GtkDialogToolkit(EventQueue& queue, DialogDisplay display);
  ~GtkDialogToolkit() override;
  GtkDialogToolkit(const GtkDialogToolkit&) = delete;
  GtkDialogToolkit& operator=(const GtkDialogToolkit&) = delete;

  bool Available() const { return available_; }

  std::unique_ptr<ToolkitWindow> CreateWindow(const std::string& title, int32_t x, int32_t y,
                                              int32_t width, int32_t height) override;
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         ToolkitWindow& parent) override;
  std::unique_ptr<Canvas> CreateCanvas(int32_t x, int32_t y, int32_t width, int32_t height,
                                       ToolkitWindow& parent, bool bordered) override;
  bool Owns(const ToolkitWindow& window) const override;
  std::string ThemeScreenSaverManager() override;
  void WaitAndDeliver(std::optional<uint32_t> timeoutMs) override;
  void DeliverPending() override;

 private:
  EventQueue& queue_;
  DialogDisplay display_;
  bool available_ = false;
  int fontDpi_ = kBaseDpi;
};

}  // namespace platform
