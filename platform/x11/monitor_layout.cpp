/*
 * Lists the screen's monitors by asking RandR, then Xinerama, then the display's own size, and
 * stops at the first source that gives any. Only RandR leads to a refresh rate, found by following
 * a monitor to its output, the output's CRTC and the CRTC's mode; the other sources leave it 0.
 */
#include "platform/x11/monitor_layout.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform::x11 {

// Pixel clock over pixels per frame, halved for interlaced and doubled for double-scan modes, as
// the server counts them.
int ModeRate(const XRRModeInfo& mode) {
  // Kept as a double because halving an odd line count leaves a half: a 74.25 MHz interlaced mode
  // of 2200 by 1125 has 562.5 lines a field, which gives 60.
  double lines = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) {
    lines *= 2;
  }
  if (mode.modeFlags & RR_Interlace) {
    lines /= 2;
  }
  // Guards the division below against a mode without timings.
  if (mode.hTotal == 0 || lines == 0) {
    return 0;
  }
  return static_cast<int>(std::lround(static_cast<double>(mode.dotClock) / (mode.hTotal * lines)));
}

namespace {

template <typename T>
using XrandrPtr = std::unique_ptr<T, void (*)(T*)>;

// The rate of the mode that drives the monitor's first output.
int MonitorRate(Display* display, XRRScreenResources* resources, const XRRMonitorInfo& monitor) {
  if (monitor.noutput < 1) {
    return 0;
  }
  XrandrPtr<XRROutputInfo> output(XRRGetOutputInfo(display, resources, monitor.outputs[0]),
                                  &XRRFreeOutputInfo);
  // An output that is connected to no CRTC shows no mode, so it has no rate.
  if (!output || output->crtc == 0) {
    return 0;
  }
  XrandrPtr<XRRCrtcInfo> crtc(XRRGetCrtcInfo(display, resources, output->crtc), &XRRFreeCrtcInfo);
  if (!crtc) {
    return 0;
  }
  // The CRTC names its mode only by id; the timings are in the screen resources' list.
  for (int i = 0; i < resources->nmode; ++i) {
    if (resources->modes[i].id == crtc->mode) {
      return ModeRate(resources->modes[i]);
    }
  }
  return 0;
}

// RandR 1.5 monitors, the primary first; none when the server has no RandR or defines none.
std::vector<Monitor> RandrMonitors(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
    return {};
  }
  const Window root = DefaultRootWindow(display);
  int count = 0;
  // True asks for active monitors only.
  XrandrPtr<XRRMonitorInfo> monitors(XRRGetMonitors(display, root, True, &count), &XRRFreeMonitors);
  if (!monitors || count < 1) {
    return {};
  }
  // May be null; the monitors are then still listed, with a rate of 0.
  XrandrPtr<XRRScreenResources> resources(XRRGetScreenResourcesCurrent(display, root),
                                          &XRRFreeScreenResources);
  std::vector<Monitor> found;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& info = monitors.get()[i];
    if (info.width <= 0 || info.height <= 0) {
      continue;
    }
    const Monitor monitor{info.x, info.y, info.width, info.height,
                          resources ? MonitorRate(display, resources.get(), info) : 0};
    // The primary goes to the front and the others keep the server's order, which is how callers
    // recognise it: Monitor has no flag for it.
    if (info.primary) {
      found.insert(found.begin(), monitor);
    } else {
      found.push_back(monitor);
    }
  }
  return found;
}

// Xinerama's heads, duplicates (mirrored heads) once; none when Xinerama is not active.
std::vector<Monitor> XineramaMonitors(Display* display) {
  int eventBase = 0;
  int errorBase = 0;
  if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) {
    return {};
  }
  int count = 0;
  std::unique_ptr<XineramaScreenInfo, int (*)(void*)> heads(XineramaQueryScreens(display, &count),
                                                            &XFree);
  std::vector<Monitor> found;
  for (int i = 0; heads && i < count; ++i) {
    const XineramaScreenInfo& head = heads.get()[i];
    const Monitor monitor{head.x_org, head.y_org, head.width, head.height, 0};
    // Monitors compare by place and size, so two heads showing the same area become one.
    if (std::find(found.begin(), found.end(), monitor) == found.end()) {
      found.push_back(monitor);
    }
  }
  return found;
}

}  // namespace

std::vector<Monitor> QueryMonitors(Display* display) {
  std::vector<Monitor> monitors = RandrMonitors(display);
  if (monitors.empty()) {
    monitors = XineramaMonitors(display);
  }
  // The last resort keeps the promise that the list is never empty.
  if (monitors.empty()) {
    const int screen = DefaultScreen(display);
    monitors.push_back({0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), 0});
  }
  return monitors;
}

}  // namespace platform::x11
