/*
 * Plain arithmetic on edge rectangles; only PlacementTarget asks the backend for anything.
 * FirstOrigin gives an absolute corner for creating the window, while CentreOnTarget needs the
 * outer rectangle of a window that already exists and returns a move relative to it. Each axis is
 * worked out by itself, except that choosing the work area multiplies the overlaps of both.
 */
#include "settings/dialog_placement.h"

#include <algorithm>

namespace settings {

namespace {
// Widened so that edges far apart cannot overflow; C++ division truncates toward zero.
int32_t CentredStart(int64_t origin, int32_t start, int32_t end, int32_t length) {
  // A length of 380 on 0 to 1920 starts at 770. One longer than the target sticks out at both
  // ends: on 0 to 133 it starts at -123.
  return static_cast<int32_t>(origin + (int64_t{end} - start - length) / 2);
}

int64_t Overlap(int32_t start, int32_t end, int32_t areaStart, int32_t areaEnd) {
  // Without the floor at 0, a rectangle apart from an area on both axes would multiply two
  // negative lengths into a positive overlap.
  return std::max<int64_t>(0, int64_t{std::min(end, areaEnd)} - std::max(start, areaStart));
}

// The move along one axis that brings [start, end) inside [areaStart, areaEnd).
int32_t ShiftInside(int32_t start, int32_t end, int32_t areaStart, int32_t areaEnd) {
  // Tested before the far edge, so that the start edge wins when the length does not fit.
  if (int64_t{end} - start > int64_t{areaEnd} - areaStart || start < areaStart) {
    return areaStart - start;
  }
  // 1800 to 2200 in an area of 0 to 1920 moves by -280.
  return end > areaEnd ? areaEnd - end : 0;
}
}  // namespace

platform::WindowEdges PlacementTarget(platform::Backend& backend, platform::NativeHandle host,
                                      const std::vector<platform::WindowEdges>& workAreas) {
  if (host != 0) {
    return backend.WindowRect(host).value_or(platform::WindowEdges{});
  }
  return workAreas.empty() ? backend.DesktopRect() : workAreas.front();
}

DialogOrigin FirstOrigin(const platform::WindowEdges& target, int32_t height) {
  return {CentredStart(target.left, target.left, target.right, kDialogWidth),
          CentredStart(target.top, target.top, target.bottom, height)};
}

Shift CentreOnTarget(const platform::WindowEdges& outer, const platform::WindowEdges& target,
                     const std::vector<platform::WindowEdges>& workAreas) {
  const int32_t width = outer.right - outer.left;
  const int32_t height = outer.bottom - outer.top;
  const Shift centring{CentredStart(target.left, target.left, target.right, width) - outer.left,
                       CentredStart(target.top, target.top, target.bottom, height) - outer.top};
  const platform::WindowEdges centred{outer.left + centring.dx, outer.top + centring.dy,
                                      outer.right + centring.dx, outer.bottom + centring.dy};
  // Measured from the centred rectangle, not from where the window is now, so the two moves add
  // up.
  const Shift inside = KeepInsideWorkArea(centred, workAreas);
  return {centring.dx + inside.dx, centring.dy + inside.dy};
}

Shift KeepInsideWorkArea(const platform::WindowEdges& outer,
                         const std::vector<platform::WindowEdges>& workAreas) {
  if (workAreas.empty()) {
    return {};
  }
  const platform::WindowEdges* best = &workAreas.front();
  int64_t bestOverlap = 0;
  for (const platform::WindowEdges& area : workAreas) {
    const int64_t overlap = Overlap(outer.left, outer.right, area.left, area.right) *
                            Overlap(outer.top, outer.bottom, area.top, area.bottom);
    // Strictly greater, so equal overlaps keep the earlier area.
    if (overlap > bestOverlap) {
      best = &area;
      bestOverlap = overlap;
    }
  }
  return {ShiftInside(outer.left, outer.right, best->left, best->right),
          ShiftInside(outer.top, outer.bottom, best->top, best->bottom)};
}

}  // namespace settings
