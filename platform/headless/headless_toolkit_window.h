#pragma once
// A toolkit window of the headless window system. Dropping it destroys the window; its record
// stays.
#include "platform/headless/headless_records.h"

namespace platform {

class HeadlessToolkitWindow : public ToolkitWindow {
 public:
  HeadlessToolkitWindow(WindowRecord& record, int32_t dpi) : record_(record), dpi_(dpi) {
    record_.object = this;
  }
  ~HeadlessToolkitWindow() override {
    record_.object = nullptr;
    record_.destroyed = true;
  }
  HeadlessToolkitWindow(const HeadlessToolkitWindow&) = delete;
  HeadlessToolkitWindow& operator=(const HeadlessToolkitWindow&) = delete;

  NativeHandle Handle() const override { return record_.handle; }
  int32_t Dpi() const override { return dpi_; }
  WindowEdges OuterRect() const override { return record_.windowRect; }
  // The record's place follows the client area; its frame moves with it.
  void MoveClientTo(int32_t x, int32_t y) override {
    const int32_t dx = x - record_.x;
    const int32_t dy = y - record_.y;
    record_.x = x;
    record_.y = y;
    record_.windowRect = {record_.windowRect.left + dx, record_.windowRect.top + dy,
                          record_.windowRect.right + dx, record_.windowRect.bottom + dy};
  }
  void SetDialogKeys(const Control& defaultButton, const Control& cancelButton) override {
    record_.defaultButton = &defaultButton;
    record_.cancelButton = &cancelButton;
  }
  // The user closes the box at once.
  void ShowProblem(const std::string& text) override { record_.problems.push_back(text); }

 private:
  WindowRecord& record_;
  int32_t dpi_;
};

}  // namespace platform
