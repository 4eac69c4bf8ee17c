/*
 * Lists the screen's monitors and trims each to the single work area that the window manager
 * publishes for the current desktop. The monitors come first and are complete in themselves; the
 * work area is optional and only ever shrinks them. The result therefore has at least one
 * rectangle, even without XRandR or a window manager.
 */
#include "platform/x11/work_areas.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <optional>

namespace platform::x11 {

namespace {

// The current desktop's work area as the window manager publishes it; none without one.
std::optional<WindowEdges> ManagerWorkArea(Display* display, Window root) {
  // Reads up to count numbers of a root window property. A property that is missing or of another
  // type gives an empty list.
  const auto cardinals = [&](const char* name, long count) -> std::vector<long> {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, root, XInternAtom(display, name, False), 0, count, False,
                           XA_CARDINAL, &type, &format, &items, &remaining, &data) == Success &&
        type == XA_CARDINAL && format == 32) {
      // Xlib hands out items of format 32 as longs, even where a long has 64 bits.
      const auto* longs = reinterpret_cast<const long*>(data);
      values.assign(longs, longs + items);
    }
    if (data != nullptr) {
      XFree(data);
    }
    return values;
  };
  const std::vector<long> current = cardinals("_NET_CURRENT_DESKTOP", 1);
  const long desktop = current.empty() ? 0 : current[0];
  // Each desktop has four numbers, so desktop 2 needs the first 12 and its own start at index 8. A
  // shorter list counts as no work area.
  const std::vector<long> areas = cardinals("_NET_WORKAREA", 4 * (desktop + 1));
  if (areas.size() < static_cast<std::size_t>(4 * (desktop + 1))) {
    return std::nullopt;
  }
  const long* area = &areas[static_cast<std::size_t>(4 * desktop)];
  // Position and size become edges: 0, 30, 1920, 1050 gives a bottom of 1080.
  return WindowEdges{static_cast<int32_t>(area[0]), static_cast<int32_t>(area[1]),
                     static_cast<int32_t>(area[0] + area[2]),
                     static_cast<int32_t>(area[1] + area[3])};
}

std::vector<WindowEdges> Monitors(Display* display, Window root) {
  const int screen = DefaultScreen(display);
  const WindowEdges whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
  int eventBase = 0;
  int errorBase = 0;
  int count = 0;
  XRRMonitorInfo* monitors = XRRQueryExtension(display, &eventBase, &errorBase)
                                 ? XRRGetMonitors(display, root, True, &count)
                                 : nullptr;
  std::vector<WindowEdges> edges;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    const WindowEdges monitor{m.x, m.y, m.x + m.width, m.y + m.height};
    // The primary monitor goes to the front, the others keep their order behind it.
    edges.insert(m.primary ? edges.begin() : edges.end(), monitor);
  }
  if (monitors != nullptr) {
    XRRFreeMonitors(monitors);
  }
  // Without the extension count stays 0, the loop adds nothing and the whole screen stands in.
  return edges.empty() ? std::vector<WindowEdges>{whole} : edges;
}

}  // namespace

std::vector<WindowEdges> QueryWorkAreas(Display* display) {
  const Window root = DefaultRootWindow(display);
  std::vector<WindowEdges> areas = Monitors(display, root);
  if (const std::optional<WindowEdges> free = ManagerWorkArea(display, root)) {
    for (WindowEdges& area : areas) {
      const WindowEdges cut{std::max(area.left, free->left), std::max(area.top, free->top),
                            std::min(area.right, free->right), std::min(area.bottom, free->bottom)};
      // A monitor outside the work area keeps its full size: one from 1920 to 3840 against an area
      // ending at 1920 would be cut to zero width.
      if (cut.left < cut.right && cut.top < cut.bottom) {
        area = cut;
      }
    }
  }
  return areas;
}

}  // namespace platform::x11
