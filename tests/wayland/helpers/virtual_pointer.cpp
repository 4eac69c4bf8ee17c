// Moves and clicks a pointer of its own in a wlroots compositor, step by step as the command line
// says, all on one device: "pause MS", "move X Y" (a position in the layout, whose size is given
// first as "layout W H"), "click" (the left button down and up).
//   virtual_pointer layout 880 480 pause 700 move 630 100 ...
#include <time.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "helper_basics.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

constexpr uint32_t kLeftButton = 0x110;

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

// The seat may stay null, since the protocol lets a virtual pointer be created without one; main
// insists on the manager alone.
const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
      auto* globals = static_cast<Globals*>(data);
      if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
      } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
      }
    },
    [](void*, wl_registry*, uint32_t) {},
};

// Milliseconds on a clock that never steps back: 12 s and 345678901 ns give 12345. The 32-bit
// result wraps after about 49.7 days, as Wayland event times may.
uint32_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

int main(int argc, char** argv) {
  wl_display* display = helpers::ConnectToCompositor("virtual_pointer");
  if (display == nullptr) {
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (globals.manager == nullptr) {
    std::fprintf(stderr, "virtual_pointer: the compositor has no virtual pointers\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
  // Waits until the compositor has handled the new device, before the first command uses it.
  wl_display_roundtrip(display);
  // Placeholders until "layout" is read, so that command has to come before any "move".
  uint32_t width = 1;
  uint32_t height = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string command = argv[i];
    // A command takes its operands by advancing i, and the bounds test comes first: "move 630" at
    // the end of the line fails it and ends in the error branch.
    if (command == "layout" && i + 2 < argc) {
      width = static_cast<uint32_t>(std::atoi(argv[++i]));
      height = static_cast<uint32_t>(std::atoi(argv[++i]));
    } else if (command == "pause" && i + 1 < argc) {
      helpers::PauseMs(std::atol(argv[++i]));
    } else if (command == "move" && i + 2 < argc) {
      // With layout 880 x 480, "move 630 100" sends 1261 of 1760 and 201 of 960, which is the
      // point 630.5, 100.5.
      const auto x = static_cast<uint32_t>(std::atoi(argv[++i]));
      const auto y = static_cast<uint32_t>(std::atoi(argv[++i]));
      // At the pixel's centre, so that rounding cannot land on its neighbour.
      zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), 2 * x + 1, 2 * y + 1, 2 * width,
                                              2 * height);
      // The frame marks the events before it as one complete group. Press and release below each
      // get their own, so they arrive as two separate changes.
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "click") {
      zwlr_virtual_pointer_v1_button(pointer, NowMs(), kLeftButton,
                                     WL_POINTER_BUTTON_STATE_PRESSED);
      zwlr_virtual_pointer_v1_frame(pointer);
      zwlr_virtual_pointer_v1_button(pointer, NowMs(), kLeftButton,
                                     WL_POINTER_BUTTON_STATE_RELEASED);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else {
      // Commands before the unreadable one have already taken effect.
      std::fprintf(stderr, "virtual_pointer: cannot read %s\n", argv[i]);
      return 1;
    }
    // Sends the command and waits until it is handled; otherwise it could sit in the client's
    // queue through a following pause.
    wl_display_roundtrip(display);
  }
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
  if (globals.seat != nullptr) {
    wl_seat_destroy(globals.seat);
  }
  wl_registry_destroy(registry);
  // Pushes the destroy requests out before the connection closes.
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
