// How often the display's vertical-blank wait returns: opens the full-screen display of the
// system's backend, presents 120 unchanged frames each after the vertical blank, and prints whether
// the display can wait at all and the mean time between presents.
#include <cstdio>

#include "platform/native_backend.h"
#include "platform/services.h"

int main() {
  platform::ScopedServices services(platform::CreateNativeBackend());
  platform::Backend& backend = *services.get().backend;
  const std::optional<platform::DesktopMode> desktop = backend.QueryDesktop();
  if (!desktop) {
    std::printf("no display\n");
    return 1;
  }
  const std::unique_ptr<platform::FullScreenDisplay> display =
      backend.OpenFullScreen({desktop->width, desktop->height, desktop->bitsPerPixel, -1});
  if (!display) {
    std::printf("no full-screen display\n");
    return 1;
  }
  std::printf("reported refresh %d Hz; can wait for the vertical blank: %s\n", desktop->refreshHz,
              display->CanWaitForVerticalBlank() ? "yes" : "no");
  if (!display->CanWaitForVerticalBlank()) {
    return 0;
  }
  constexpr int kPresents = 120;
  display->Present(1);
  const uint32_t start = backend.Milliseconds();
  for (int i = 0; i < kPresents; ++i) {
    display->Present(1);
  }
  const uint32_t elapsed = backend.Milliseconds() - start;
  std::printf("%d presents after the vertical blank in %u ms: %.2f ms apart (%.1f Hz)\n", kPresents,
              elapsed, static_cast<double>(elapsed) / kPresents,
              1000.0 * kPresents / static_cast<double>(elapsed));
  return 0;
}
