#include "settings/dialog_placement.h"

namespace settings {

namespace {
// Widened so that edges far apart cannot overflow; C++ division truncates toward zero.
int32_t CentredStart(int64_t origin, int32_t start, int32_t end, int32_t length) {
  return static_cast<int32_t>(origin + (int64_t{end} - start - length) / 2);
}
}  // namespace

DialogOrigin PlaceDialog(platform::Backend& backend, platform::NativeHandle host) {
  if (host == 0) {
    const platform::WindowEdges desktop = backend.DesktopRect();
    return {CentredStart(0, desktop.left, desktop.right, kDialogWidth),
            CentredStart(0, desktop.top, desktop.bottom, kDialogHeight)};
  }
  const platform::WindowEdges propRect = backend.WindowRect(host).value_or(platform::WindowEdges{});
  return {CentredStart(propRect.left, propRect.left, propRect.right, kDialogWidth),
          CentredStart(propRect.top, propRect.top, propRect.bottom, kDialogHeight)};
}

}  // namespace settings
