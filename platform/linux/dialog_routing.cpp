/*
 * Forwards the dialog's calls to a toolkit that the first CreateWindow loads. Until then, or when
 * loading gave nothing, Owns is false for every parent, so CreateControl and CreateCanvas return
 * null and DeliverPending does nothing.
 */
#include "platform/linux/dialog_routing.h"

namespace platform {

std::unique_ptr<ToolkitWindow> DialogRouting::CreateWindow(EventQueue& queue,
                                                           const std::string& title, int32_t x,
                                                           int32_t y, int32_t width,
                                                           int32_t height) {
  // The flag is set before the load, so a failed load is not repeated and later calls return null.
  // The toolkit is given the queue of the first call; a queue passed later is not used.
  if (!tried_) {
    tried_ = true;
    toolkit_ = LoadDialogToolkit(queue, display_);
  }
  return toolkit_ ? toolkit_->CreateWindow(title, x, y, width, height) : nullptr;
}

bool DialogRouting::Owns(const ToolkitWindow& parent) const {
  return toolkit_ && toolkit_->Owns(parent);
}

std::unique_ptr<Control> DialogRouting::CreateControl(ControlKind kind, const std::string& text,
                                                      int32_t x, int32_t y, int32_t width,
                                                      int32_t height, ToolkitWindow& parent) {
  // Owns also covers a null toolkit_, so the call below needs no check of its own.
  if (!Owns(parent)) {
    return nullptr;
  }
  return toolkit_->CreateControl(kind, text, x, y, width, height, parent);
}

std::unique_ptr<Canvas> DialogRouting::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                    int32_t height, ToolkitWindow& parent,
                                                    bool bordered) {
  if (!Owns(parent)) {
    return nullptr;
  }
  return toolkit_->CreateCanvas(x, y, width, height, parent, bordered);
}

void DialogRouting::DeliverPending() {
  if (toolkit_) {
    toolkit_->DeliverPending();
  }
}

}  // namespace platform
