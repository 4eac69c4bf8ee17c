// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>

#include "platform/x11/monitor_layout.h"

namespace platform::x11 {
namespace {

XRRModeInfo ModeLine(unsigned long dotClock, unsigned int hTotal, unsigned int vTotal,
                     XRRModeFlags flags = 0) {
  XRRModeInfo mode{};
  mode.dotClock = dotClock;
  mode.hTotal = hTotal;
  mode.vTotal = vTotal;
  mode.modeFlags = flags;
  return mode;
}

// The rates of common mode lines: the NTSC-derived ones (1000/1001 of a whole rate) read as the
// whole rate, so a 59.94 Hz monitor counts as 60 Hz and is paced by its vertical blank.
TEST(ModeRate, RoundsThePixelClockOverTheFrameToTheNearestHertz) {
  const struct {
    const char* what;
    XRRModeInfo mode;
    int hz;
  } cases[] = {
      {"1920x1080 at 60", ModeLine(148500000, 2200, 1125), 60},
      {"1920x1080 at 59.94", ModeLine(148351648, 2200, 1125), 60},
      {"1920x1080 at 23.976", ModeLine(74175824, 2750, 1125), 24},
      {"1024x768 at 75.03", ModeLine(78750000, 1312, 800), 75},
      {"1280x1024 at 85.02", ModeLine(157500000, 1728, 1072), 85},
      {"1920x1080 interlaced, 60 fields", ModeLine(74250000, 2200, 1125, RR_Interlace), 60},
      {"320x240 double scan at 60.05", ModeLine(25175000, 800, 262, RR_DoubleScan), 60},
      {"no horizontal total", ModeLine(148500000, 0, 1125), 0},
      {"no vertical total", ModeLine(148500000, 2200, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ModeRate(c.mode), c.hz);
  }
}

}  // namespace
}  // namespace platform::x11
