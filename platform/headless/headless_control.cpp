#include "platform/headless/headless_control.h"

#include <algorithm>

namespace platform {

HeadlessControl::HeadlessControl(ControlRecord& record,
                                 std::function<void(const ControlRecord&)> giveFocus)
    : record_(record), giveFocus_(std::move(giveFocus)) {
  record_.object = this;
}

// The position never leaves the range, so a new range moves it inside.
void HeadlessControl::SetRange(int32_t lowest, int32_t highest) {
  record_.lowest = lowest;
  record_.highest = std::max(lowest, highest);
  SetPosition(record_.position);
}

void HeadlessControl::SetPosition(int32_t position) {
  record_.position = record_.kind == ControlKind::kCheckBox
                         ? (position != 0 ? 1 : 0)
                         : std::clamp(position, record_.lowest, record_.highest);
}

}  // namespace platform
