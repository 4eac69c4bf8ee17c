#include "platform/x11/monitor_layout.h"

#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <memory>

namespace platform::x11 {

namespace {

template <typename T>
using XrandrPtr = std::unique_ptr<T, void (*)(T*)>;

// The refresh rate of a mode: pixel clock over pixels per frame, halved for interlaced and doubled
// for double-scan modes, as the server counts them.
int ModeRate(const XRRModeInfo& mode) {
  double lines = mode.vTotal;
  if (mode.modeFlags & RR_DoubleScan) {
    lines *= 2;
  }
  if (mode.modeFlags & RR_Interlace) {
    lines /= 2;
  }
  if (mode.hTotal == 0 || lines == 0) {
    return 0;
  }
  return static_cast<int>(std::lround(static_cast<double>(mode.dotClock) / (mode.hTotal * lines)));
}

// The rate of the mode that drives the monitor's first output.
int MonitorRate(Display* display, XRRScreenResources* resources, const XRRMonitorInfo& monitor) {
  if (monitor.noutput < 1) {
    return 0;
  }
  XrandrPtr<XRROutputInfo> output(XRRGetOutputInfo(display, resources, monitor.outputs[0]),
                                  &XRRFreeOutputInfo);
  if (!output || output->crtc == 0) {
    return 0;
  }
  XrandrPtr<XRRCrtcInfo> crtc(XRRGetCrtcInfo(display, resources, output->crtc), &XRRFreeCrtcInfo);
  if (!crtc) {
    return 0;
  }
  for (int i = 0; i < resources->nmode; ++i) {
    if (resources->modes[i].id == crtc->mode) {
      return ModeRate(resources->modes[i]);
    }
  }
  return 0;
}

}  // namespace

MonitorLayout QueryMonitors(Display* display) {
  const int screen = DefaultScreen(display);
  MonitorLayout layout;
  layout.primary = {0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), 0};
  int eventBase = 0;
  int errorBase = 0;
  if (!XRRQueryExtension(display, &eventBase, &errorBase)) {
    return layout;
  }
  const Window root = RootWindow(display, screen);
  int count = 0;
  XrandrPtr<XRRMonitorInfo> monitors(XRRGetMonitors(display, root, True, &count), &XRRFreeMonitors);
  if (!monitors || count < 1) {
    return layout;
  }
  XrandrPtr<XRRScreenResources> resources(XRRGetScreenResourcesCurrent(display, root),
                                          &XRRFreeScreenResources);
  int primary = 0;
  for (int i = 0; i < count; ++i) {
    if (monitors.get()[i].primary) {
      primary = i;
      break;
    }
  }
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& info = monitors.get()[i];
    const Monitor monitor{info.x, info.y, info.width, info.height,
                          resources ? MonitorRate(display, resources.get(), info) : 0};
    if (i == primary) {
      layout.primary = monitor;
    } else {
      layout.others.push_back(monitor);
    }
  }
  return layout;
}

}  // namespace platform::x11
