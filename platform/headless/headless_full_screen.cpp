#include "platform/headless/headless_full_screen.h"

#include <utility>

namespace platform {

uint32_t NextVerticalBlank(uint32_t nowMs, int32_t hz) {
  const uint64_t rate = hz > 0 ? static_cast<uint64_t>(hz) : 60;
  uint64_t blank = nowMs * rate / 1000;
  while (blank * 1000 / rate <= nowMs) {
    ++blank;
  }
  return static_cast<uint32_t>(blank * 1000 / rate);
}

HeadlessFullScreen::HeadlessFullScreen(FullScreenRecord& record, HeadlessClock& clock,
                                       VerticalBlank blank, const bool& seen)
    : record_(record),
      clock_(clock),
      blank_(blank),
      seen_(seen),
      surface_(record.request.width, record.request.height) {}

int32_t HeadlessFullScreen::TakeKeyPressCount(int32_t keyCode) {
  return std::exchange(record_.keyPresses[keyCode], 0);
}

void HeadlessFullScreen::Present(bool afterVerticalBlank) {
  const bool waits = afterVerticalBlank && blank_.canWait;
  if (waits) {
    clock_.AdvanceTo(NextVerticalBlank(clock_.Now(), blank_.hz));
  }
  record_.presents.push_back({clock_.Now(), waits});
  record_.screen.Present(surface_);
}

}  // namespace platform
