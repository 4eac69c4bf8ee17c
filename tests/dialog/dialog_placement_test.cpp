/*
 * These tests check the arithmetic that decides how far a dialog's outer rectangle must move.
 * KeepInsideWorkArea gets the rectangle and the monitors' work areas, and CentreOnTarget adds a
 * first step that centres the rectangle on a target. Both return a Shift relative to where the
 * rectangle is now, not a position. Rectangles are left, top, right, bottom, and the primary
 * monitor comes first in the list.
 */
#include "settings/dialog_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace settings {
namespace {

using platform::WindowEdges;

// The area with the largest overlap is chosen first, then each axis is corrected on its own. The
// dialog at -300 to 86 has 300 of its columns on the left monitor, so its right edge comes back to
// 0 (-86) and its top goes down from 10 to 32 (+22). When it does not fit, left and top win over
// right and bottom.
TEST(KeepInsideWorkArea, MovesTheLeastDistanceOntoTheMonitorOverlappedMost) {
  // A primary of 1920 x 1080 with a task bar along its bottom, and a smaller monitor on its left
  // with a panel along its top.
  const std::vector<WindowEdges> twoMonitors{{0, 0, 1920, 1040}, {-1280, 32, 0, 1024}};
  const struct {
    const char* what;
    WindowEdges outer;
    std::vector<WindowEdges> areas;
    int32_t dx, dy;
  } cases[] = {
      {"wholly inside stays", {100, 100, 486, 274}, twoMonitors, 0, 0},
      {"touching the edges stays", {0, 0, 1920, 1040}, twoMonitors, 0, 0},
      {"centred on a missing host", {-193, -96, 193, 78}, {{0, 0, 1024, 768}}, 193, 96},
      {"past the right edge", {1800, 500, 2186, 674}, twoMonitors, -266, 0},
      {"over the task bar", {500, 1000, 886, 1174}, twoMonitors, 0, -134},
      {"mostly on the left monitor", {-300, 10, 86, 184}, twoMonitors, -86, 22},
      {"on the seam, more on the primary", {-100, 500, 286, 674}, twoMonitors, 100, 0},
      {"on no monitor goes to the primary", {3000, 2000, 3386, 2174}, twoMonitors, -1466, -1134},
      {"bigger than the area keeps its title bar",
       {-50, -20, 1100, 800},
       {{0, 0, 1024, 768}},
       50,
       20},
      {"bigger than the area and starting inside it keeps its title bar",
       {10, 10, 1100, 800},
       {{0, 0, 1024, 768}},
       -10,
       -10},
      {"bigger than the area with a panel on top, starting inside it",
       {-1200, 100, 90, 1200},
       twoMonitors,
       -80,
       -68},
      {"no work areas known", {-50, -20, 100, 100}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shift shift = KeepInsideWorkArea(c.outer, c.areas);
    EXPECT_EQ(std::vector<int32_t>({shift.dx, shift.dy}), std::vector<int32_t>({c.dx, c.dy}));
  }
}

// Centring comes first and the clamp second. For the host at the edge, 1700 + (220 - 386) / 2 is
// 1617, whose right edge 2003 lies 83 beyond the monitor, which leaves 1534.
TEST(CentreOnTarget, CentresTheOuterRectangleThenKeepsItOnAMonitor) {
  const std::vector<WindowEdges> twoMonitors{{0, 0, 1920, 1040}, {-1280, 32, 0, 1024}};
  const struct {
    const char* what;
    WindowEdges outer;
    WindowEdges target;
    int32_t dx, dy;
  } cases[] = {
      // 576 x 249 (570 x 224 at 144 dpi with its frame) first put where 380 x 149 was centred.
      {"scaled size on the primary", {767, 423, 1343, 672}, {0, 0, 1920, 1040}, -95, -28},
      {"already centred stays", {672, 395, 1248, 644}, {0, 0, 1920, 1040}, 0, 0},
      {"a host smaller than the dialog", {0, 0, 386, 174}, {1000, 200, 1300, 300}, 957, 163},
      {"a host at the monitor's edge", {0, 0, 386, 174}, {1700, 900, 1920, 1040}, 1534, 866},
      {"a host on the left monitor", {0, 0, 386, 174}, {-600, 100, -200, 400}, -593, 163},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Shift shift = CentreOnTarget(c.outer, c.target, twoMonitors);
    EXPECT_EQ(std::vector<int32_t>({shift.dx, shift.dy}), std::vector<int32_t>({c.dx, c.dy}));
  }
}

}  // namespace
}  // namespace settings
