#pragma once
// The full-screen display of the headless window system: a surface of the requested size, key-down
// counts, and vertical blanks at a configurable rate on the virtual clock.
#include "platform/graphics/surface.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_records.h"

namespace platform {

struct VerticalBlank {
  bool canWait = true;
  int32_t hz = 60;  // blanks at floor(k * 1000 / hz) ms on the virtual clock
};

// The first blank strictly after nowMs.
uint32_t NextVerticalBlank(uint32_t nowMs, int32_t hz);

class HeadlessFullScreen : public FullScreenDisplay {
 public:
  // seen: whether the display can be seen now, as the test switches it.
  HeadlessFullScreen(FullScreenRecord& record, HeadlessClock& clock, VerticalBlank blank,
                     const bool& seen);
  ~HeadlessFullScreen() override { record_.open = false; }
  HeadlessFullScreen(const HeadlessFullScreen&) = delete;
  HeadlessFullScreen& operator=(const HeadlessFullScreen&) = delete;

  graphics::Surface& DrawingSurface() override { return surface_; }
  void HidePointer() override { record_.pointerHidden = true; }
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return blank_.canWait; }
  void Present(bool afterVerticalBlank) override;
  bool CanBeSeen() override { return seen_; }

 private:
  FullScreenRecord& record_;
  HeadlessClock& clock_;
  VerticalBlank blank_;
  const bool& seen_;
  graphics::Surface surface_;
};

}  // namespace platform
