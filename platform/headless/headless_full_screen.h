#pragma once
// The full-screen display of the headless window system: a surface per monitor of a configurable
// layout that may change during the run, key-down counts, and vertical blanks at a configurable
// rate on the virtual clock.
#include <memory>
#include <vector>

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
  // Covers the monitors of layout (the primary first). seen: whether the display as a whole can
  // be seen now (its monitors awake), as the test switches it.
  HeadlessFullScreen(FullScreenRecord& record, HeadlessClock& clock, VerticalBlank blank,
                     const std::vector<WindowEdges>& layout, const bool& seen);
  ~HeadlessFullScreen() override;
  HeadlessFullScreen(const HeadlessFullScreen&) = delete;
  HeadlessFullScreen& operator=(const HeadlessFullScreen&) = delete;

  std::vector<FullScreenMonitor> Monitors() override;
  bool TakeLayoutChange() override;
  void HidePointer() override { record_.pointerHidden = true; }
  void HandOverAfterInput() override { record_.handedOverAfterInput = true; }
  int32_t TakeKeyPressCount(int32_t keyCode) override;
  bool CanWaitForVerticalBlank() const override { return blank_.canWait; }
  void Present(bool afterVerticalBlank) override;
  bool CanBeSeen() override;
  bool MonitorCanBeSeen(std::size_t monitor) override;

  // The monitors changed: a monitor whose rectangle is unchanged keeps its surface and what it
  // shows, the others get new ones. The same layout again is no change.
  void FollowLayout(const std::vector<WindowEdges>& layout);

 private:
  FullScreenRecord& record_;
  HeadlessClock& clock_;
  VerticalBlank blank_;
  const bool& seen_;
  // One for each of record_.monitors, in the same order; kept on the heap so that a surface
  // handed out stays where it is while the list changes.
  std::vector<std::unique_ptr<graphics::Surface>> surfaces_;
  bool layoutChanged_ = false;
};

}  // namespace platform
