#pragma once
// Where the settings dialog's client area goes: centred on the host's settings window, or on the
// desktop when there is none. Halving truncates toward zero, so a host smaller than the dialog puts
// it half the difference, rounded toward zero, left of and above the host's edges. The centred
// place may lie partly off every screen; the dialog is then moved back onto one.
#include <cstdint>
#include <vector>

#include "platform/backend.h"

namespace settings {

constexpr int32_t kDialogWidth = 380;
constexpr int32_t kDialogHeight = 149;

struct DialogOrigin {
  int32_t x = 0;
  int32_t y = 0;
};

// host 0: centred on the desktop's size (its origin is not added). Otherwise centred on the host's
// outer rectangle; a handle that names no window counts as an all-zero rectangle, which puts the
// dialog at (-190, -74).
DialogOrigin PlaceDialog(platform::Backend& backend, platform::NativeHandle host);

struct Shift {
  int32_t dx = 0;
  int32_t dy = 0;
};

// The shortest move that puts the outer rectangle wholly inside the work area it overlaps most
// (the first, the primary's, when it overlaps none). Along an axis where it is bigger than that
// area, its left or top edge goes to the area's, so the title bar stays reachable.
Shift KeepInsideWorkArea(const platform::WindowEdges& outer,
                         const std::vector<platform::WindowEdges>& workAreas);

}  // namespace settings
