/*
 * Simulates a display over one or more monitors, with blanks computed from the virtual clock
 * instead of real hardware. The program draws on the surfaces from Monitors, and Present copies
 * them to the screens in the record, after a wait if one is asked for. The window system pushes
 * layout and rate changes in; the program learns of a new layout through TakeLayoutChange.
 * surfaces_ and record_.monitors run in parallel and must change together.
 */
#include "platform/headless/headless_full_screen.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
bool SameRect(const WindowEdges& a, const WindowEdges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

uint64_t BlankRate(int32_t hz) {
  return hz > 0 ? static_cast<uint64_t>(hz) : 60;
}

// Blank k comes at floor(k * 1000 / hz) ms; the number of the first one strictly after nowMs.
uint64_t VerticalBlankAfter(uint32_t nowMs, int32_t hz) {
  const uint64_t rate = BlankRate(hz);
  // The division rounds down, so the estimate can be early and the loop corrects it. At 16 ms and
  // 60 Hz it starts at blank 0; blank 1 falls at 16, which is not after now, so the result is
  // blank 2 at 33 ms.
  uint64_t blank = nowMs * rate / 1000;
  while (blank * 1000 / rate <= nowMs) {
    ++blank;
  }
  return blank;
}

uint32_t VerticalBlankTime(uint64_t blank, int32_t hz) {
  return static_cast<uint32_t>(blank * 1000 / BlankRate(hz));
}
}  // namespace

uint32_t NextVerticalBlank(uint32_t nowMs, int32_t hz) {
  return VerticalBlankTime(VerticalBlankAfter(nowMs, hz), hz);
}

HeadlessFullScreen::HeadlessFullScreen(FullScreenRecord& record, HeadlessClock& clock,
                                       VerticalBlank blank, const std::vector<WindowEdges>& layout,
                                       const bool& seen)
    : record_(record), clock_(clock), blank_(blank), seen_(seen) {
  record_.object = this;
  FollowLayout(layout);
  // FollowLayout has just counted the first layout as a change; the run should see only later
  // ones.
  layoutChanged_ = false;
  record_.layoutChanges = 0;
}

HeadlessFullScreen::~HeadlessFullScreen() {
  record_.open = false;
  record_.object = nullptr;
}

std::vector<FullScreenMonitor> HeadlessFullScreen::Monitors() {
  std::vector<FullScreenMonitor> monitors;
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    monitors.push_back({record_.monitors[i].rect, surfaces_[i].get()});
  }
  return monitors;
}

bool HeadlessFullScreen::TakeLayoutChange() {
  return std::exchange(layoutChanged_, false);
}

void HeadlessFullScreen::FollowLayout(const std::vector<WindowEdges>& layout) {
  // Length and order count as well: swapping two monitors is a change, though both keep their
  // surfaces.
  if (std::equal(layout.begin(), layout.end(), record_.monitors.begin(), record_.monitors.end(),
                 [](const WindowEdges& rect, const MonitorRecord& monitor) {
                   return SameRect(rect, monitor.rect);
                 })) {
    return;
  }
  std::vector<MonitorRecord> monitors;
  std::vector<std::unique_ptr<graphics::Surface>> surfaces;
  for (const WindowEdges& rect : layout) {
    std::size_t kept = 0;
    // A null surface was already taken by an earlier rectangle, so two monitors with equal
    // rectangles never share one.
    while (kept < surfaces_.size() &&
           (surfaces_[kept] == nullptr || !SameRect(record_.monitors[kept].rect, rect))) {
      ++kept;
    }
    if (kept < surfaces_.size()) {
      monitors.push_back(std::move(record_.monitors[kept]));
      surfaces.push_back(std::move(surfaces_[kept]));
    } else {
      monitors.push_back({rect, {}});
      surfaces.push_back(
          std::make_unique<graphics::Surface>(rect.right - rect.left, rect.bottom - rect.top));
    }
  }
  record_.monitors = std::move(monitors);
  // Surfaces of monitors that are gone are freed here, so pointers to them from an earlier
  // Monitors call become invalid.
  surfaces_ = std::move(surfaces);
  layoutChanged_ = true;
  ++record_.layoutChanges;
}

bool HeadlessFullScreen::CanBeSeen() {
  return seen_ && std::any_of(record_.monitors.begin(), record_.monitors.end(),
                              [](const MonitorRecord& monitor) { return monitor.seen; });
}

bool HeadlessFullScreen::MonitorCanBeSeen(std::size_t monitor) {
  return seen_ && monitor < record_.monitors.size() && record_.monitors[monitor].seen;
}

int32_t HeadlessFullScreen::TakeKeyPressCount(int32_t keyCode) {
  return std::exchange(record_.keyPresses[keyCode], 0);
}

void HeadlessFullScreen::FollowRefreshRate(int32_t hz) {
  blank_.hz = hz;
  reportedHz_ = hz;
  // Blank numbers jump with the rate: at 100000 ms RefreshCount gives 6000 at 60 Hz but 12000 at
  // 120 Hz.
  refreshWaits_.Forget();
}

uint64_t HeadlessFullScreen::RefreshCount() {
  return VerticalBlankAfter(clock_.Now(), blank_.hz) - 1;
}

void HeadlessFullScreen::WaitForNextRefresh() {
  clock_.AdvanceTo(NextVerticalBlank(clock_.Now(), blank_.hz));
}

void HeadlessFullScreen::Present(int32_t refreshes) {
  const bool waits = refreshes > 0 && blank_.canWait;
  if (waits) {
    refreshWaits_.WaitFor(*this, refreshes);
  }
  // Recorded after the wait, and also when no monitor can be seen. A covered monitor keeps its
  // earlier picture.
  record_.presents.push_back({clock_.Now(), waits});
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    if (MonitorCanBeSeen(i)) {
      record_.monitors[i].screen.Present(*surfaces_[i]);
    }
  }
}

}  // namespace platform
