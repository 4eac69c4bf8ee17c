#pragma once
// The arithmetic of outputs as a Wayland compositor describes them: a logical rectangle in one
// space over all outputs (where the pointer moves), a scale, and the pixels a buffer needs to
// cover the output at its own density.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window_system.h"

namespace platform::wayland {

// Scales travel in 120ths, as the fractional-scale protocol gives them; an integer scale s is
// 120 * s.
constexpr int32_t kScaleUnit = 120;

struct LogicalRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The pixels across a logical extent at a scale in 120ths, rounded to the nearest pixel (halves
// away from zero), as compositors size a fractionally scaled buffer.
int32_t PixelExtent(int32_t logical, int32_t scale120);

// A monitor's rectangle as the full-screen display reports it: the output's logical origin and its
// size in pixels, so that each scene is drawn at the output's own density.
WindowEdges MonitorRect(const LogicalRect& output, int32_t scale120);

// Which output counts as primary: the one whose logical rectangle holds the origin, else the first
// listed. Wayland names no primary; the origin is where desktops put the main one. 0 for none.
std::size_t PrimaryOutput(const std::vector<LogicalRect>& outputs);

// A refresh rate in mHz (wl_output's mode) in whole Hz, rounded; 0 for none.
int32_t RefreshHz(int32_t milliHz);

// A pointer position in the space over all outputs, in whole logical pixels: the output's origin
// plus the surface-local position (in 256ths, as wl_fixed carries it), rounded down.
struct LayoutPoint {
  int32_t x = 0;
  int32_t y = 0;
};
LayoutPoint PointerPosition(const LogicalRect& output, int32_t surfaceX256, int32_t surfaceY256);

}  // namespace platform::wayland
