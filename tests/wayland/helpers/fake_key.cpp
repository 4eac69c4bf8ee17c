// Types keys into KWin through its fake-input protocol, which KWin offers to every client when its
// permission checks are off: each argument is an evdev key code, pressed and released 300 ms apart.
//   fake_key 31 ...
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "helper_basics.h"
#include "kde-fake-input-client.h"

namespace {

constexpr uint32_t kKeyboardVersion = 4;
constexpr long kKeyGapMs = 300;

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
      if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
          version >= kKeyboardVersion) {
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, kKeyboardVersion));
      }
    },
    [](void*, wl_registry*, uint32_t) {},
};

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = helpers::ConnectToCompositor("fake_key");
  if (display == nullptr) {
    return 1;
  }
  org_kde_kwin_fake_input* input = nullptr;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &input);
  wl_display_roundtrip(display);
  if (input == nullptr) {
    std::fprintf(stderr, "fake_key: the compositor offers no fake keyboard\n");
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(input, "glimmerfall tests", "types the keys a test needs");
  for (int i = 1; i < argc; ++i) {
    const auto key = static_cast<uint32_t>(std::atoi(argv[i]));
    org_kde_kwin_fake_input_keyboard_key(input, key, 1);
    wl_display_roundtrip(display);
    helpers::PauseMs(kKeyGapMs);
    org_kde_kwin_fake_input_keyboard_key(input, key, 0);
    wl_display_roundtrip(display);
    helpers::PauseMs(kKeyGapMs);
  }
  // Version 4 has no destructor request: the proxy goes on this side only.
  wl_proxy_destroy(reinterpret_cast<wl_proxy*>(input));
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  const int error = wl_display_get_error(display);
  wl_display_disconnect(display);
  return error == 0 ? 0 : 1;
}
