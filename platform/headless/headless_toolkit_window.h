#pragma once
// A toolkit window of the headless window system. Dropping it destroys the window; its record
// stays.
#include "platform/headless/headless_records.h"

namespace platform {

class HeadlessToolkitWindow : public ToolkitWindow {
 public:
  explicit HeadlessToolkitWindow(WindowRecord& record) : record_(record) { record_.object = this; }
  ~HeadlessToolkitWindow() override {
    record_.object = nullptr;
    record_.destroyed = true;
  }
  HeadlessToolkitWindow(const HeadlessToolkitWindow&) = delete;
  HeadlessToolkitWindow& operator=(const HeadlessToolkitWindow&) = delete;

  NativeHandle Handle() const override { return record_.handle; }

 private:
  WindowRecord& record_;
};

}  // namespace platform
