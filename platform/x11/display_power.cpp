#include "platform/x11/display_power.h"

#include <X11/Xproto.h>
#include <X11/extensions/dpms.h>

namespace platform::x11 {
namespace {

constexpr std::chrono::seconds kQueryInterval{1};

}  // namespace

DisplayPower::DisplayPower(Display* display) : display_(display) {
  int eventBase = 0;
  int errorBase = 0;
  capable_ = DPMSQueryExtension(display_, &eventBase, &errorBase) && DPMSCapable(display_);
}

bool DisplayPower::Asleep() {
  if (!capable_) {
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (now < nextQuery_) {
    return asleep_;
  }
  nextQuery_ = now + kQueryInterval;
  CARD16 level = DPMSModeOn;
  BOOL enabled = False;
  // With power saving switched off the monitors stay on, whatever level is reported.
  asleep_ = DPMSInfo(display_, &level, &enabled) && enabled && level != DPMSModeOn;
  return asleep_;
}

}  // namespace platform::x11
