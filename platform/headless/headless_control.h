#pragma once
// A control of the headless window system: its text, range, position and focus live in its record.
#include <functional>

#include "platform/headless/headless_records.h"

namespace platform {

class HeadlessControl : public Control {
 public:
  // giveFocus moves the window system's keyboard focus to this control's record.
  HeadlessControl(ControlRecord& record, std::function<void(const ControlRecord&)> giveFocus);
  ~HeadlessControl() override { record_.object = nullptr; }
  HeadlessControl(const HeadlessControl&) = delete;
  HeadlessControl& operator=(const HeadlessControl&) = delete;

  void SetRange(int32_t lowest, int32_t highest) override;
  void SetPosition(int32_t position) override;
  void SetText(const std::string& text) override { record_.text = text; }
  std::string Text() const override {
    return record_.kind == ControlKind::kTextField ? record_.text : std::string();
  }
  void GiveFocus() override { giveFocus_(record_); }
  void SetEnabled(bool enabled) override { record_.enabled = enabled; }

 private:
  ControlRecord& record_;
  std::function<void(const ControlRecord&)> giveFocus_;
};

}  // namespace platform
