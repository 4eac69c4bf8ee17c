#pragma once
// Where the settings dialog goes: centred on the host's settings window, or on the primary
// monitor's work area when there is none, and then kept inside a monitor's work area. Its real
// size (at the density of the screen it lands on, frame included) is known only once the window
// exists, so it is first put where its 96-dpi client area would be centred, which brings it onto
// the right monitor, and then centred by its outer rectangle. Halving truncates toward zero.
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace settings {

constexpr int32_t kDialogWidth = 380;
constexpr int32_t kDialogHeight = 149;
// With the rows that start the saver by itself below (where the system offers it).
constexpr int32_t kDialogHeightWithIdleStart = 232;

struct DialogOrigin {
  int32_t x = 0;
  int32_t y = 0;
};

struct Shift {
  int32_t dx = 0;
  int32_t dy = 0;
};

// What the dialog is centred on. host 0: the primary's work area (the first of workAreas; the
// whole desktop when none is known). Otherwise the host's outer rectangle; a handle that names no
// window counts as an all-zero rectangle.
platform::WindowEdges PlacementTarget(platform::Backend& backend, platform::NativeHandle host,
                                      const std::vector<platform::WindowEdges>& workAreas);

// The client area's top-left corner that centres a 96-dpi dialog of that height on target.
DialogOrigin FirstOrigin(const platform::WindowEdges& target, int32_t height);

// The move that centres the outer rectangle on target, then keeps it inside the work area it
// overlaps most (KeepInsideWorkArea).
Shift CentreOnTarget(const platform::WindowEdges& outer, const platform::WindowEdges& target,
                     const std::vector<platform::WindowEdges>& workAreas);

// The shortest move that puts the outer rectangle wholly inside the work area it overlaps most
// (the first, the primary's, when it overlaps none). Along an axis where it is bigger than that
// area, its left or top edge goes to the area's, so the title bar stays reachable.
Shift KeepInsideWorkArea(const platform::WindowEdges& outer,
                         const std::vector<platform::WindowEdges>& workAreas);

}  // namespace settings
