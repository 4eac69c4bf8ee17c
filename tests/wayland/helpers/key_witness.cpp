// A plain Wayland window (app_id glimmerfall-key-witness) that takes the keyboard focus and writes
// every key it receives to its standard output, one line each ("focus" when it gets the focus,
// "key CODE" for a press): the program that had the keyboard before the saver started, which must
// never see the keys that end the run. "key_witness layer" makes it an overlay layer surface that
// takes the keyboard exclusively instead: one that comes over a running saver and leaves it
// without the keyboard.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>

#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace {

constexpr int kSize = 200;

// The one state the listeners share: main keeps it on its stack for the whole run and passes its
// address as their data pointer. A global still null after the first roundtrip was not announced.
struct Witness {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  wl_keyboard* keyboard = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
};

// The entries follow the protocol's event order: keymap, enter, leave, key, modifiers, repeat
// info. The client owns the keymap's descriptor, so it is closed even though the map goes unused;
// otherwise one would leak with each keymap event.
const wl_keyboard_listener kKeyboardListener = {
    [](void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { close(fd); },
    [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {
      std::printf("focus\n");
      // Standard output into a pipe or file is fully buffered, so without the flush a reader would
      // not see the line while the window stays open.
      std::fflush(stdout);
    },
    [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
      if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
        // The code is printed as it arrives, without the keymap: evdev code 31 gives "key 31"
        // whatever the layout.
        std::printf("key %u\n", key);
        std::fflush(stdout);
      }
    },
    [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {},
    [](void*, wl_keyboard*, int32_t, int32_t) {},
};

// The keyboard comes and goes with the virtual keyboards of the key tool.
const wl_seat_listener kSeatListener = {
    [](void* data, wl_seat* seat, uint32_t capabilities) {
      auto* witness = static_cast<Witness*>(data);
      const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
      // Each capabilities event carries the seat's full set, not a change, so the stored pointer
      // tells whether the keyboard has just come or gone. A repeated event with the keyboard still
      // there does nothing.
      if (hasKeyboard && witness->keyboard == nullptr) {
        witness->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(witness->keyboard, &kKeyboardListener, witness);
      } else if (!hasKeyboard && witness->keyboard != nullptr) {
        wl_keyboard_destroy(witness->keyboard);
        // Back to null, so that the next keyboard to appear is fetched and listened to again.
        witness->keyboard = nullptr;
      }
    },
    [](void*, wl_seat*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
      auto* witness = static_cast<Witness*>(data);
      if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        // Version 4 is the lowest that has wl_surface's damage_buffer, which ShowBuffer calls; a
        // surface takes its version from the compositor object.
        witness->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
      } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        witness->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
      } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && witness->seat == nullptr) {
        witness->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 5));
        // Added in the same callback as the bind, so the listener is in place before the seat's
        // first capabilities event can be dispatched. Only the first seat announced is used.
        wl_seat_add_listener(witness->seat, &kSeatListener, witness);
      } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
        witness->wmBase =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
      } else if (std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        witness->layerShell = static_cast<zwlr_layer_shell_v1*>(
            wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, 1));
      }
    },
    [](void*, wl_registry*, uint32_t) {},
};

// A client that leaves pings unanswered may be treated as hung by the compositor.
const xdg_wm_base_listener kWmBaseListener = {
    [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

// A grey buffer, attached once the first configure is acknowledged.
void ShowBuffer(Witness& witness) {
  // Runs on every configure, not just the first, and attaches the same buffer each time: the
  // window stays 200 x 200 whatever size is proposed. The commit also puts the acknowledged
  // configure into effect, so the acknowledgement has to come before it.
  wl_surface_attach(witness.surface, witness.buffer, 0, 0);
  wl_surface_damage_buffer(witness.surface, 0, 0, kSize, kSize);
  wl_surface_commit(witness.surface);
}

const xdg_surface_listener kXdgSurfaceListener = {
    [](void* data, xdg_surface* surface, uint32_t serial) {
      xdg_surface_ack_configure(surface, serial);
      ShowBuffer(*static_cast<Witness*>(data));
    },
};

const zwlr_layer_surface_v1_listener kLayerSurfaceListener = {
    [](void* data, zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t, uint32_t) {
      zwlr_layer_surface_v1_ack_configure(surface, serial);
      ShowBuffer(*static_cast<Witness*>(data));
    },
    [](void*, zwlr_layer_surface_v1*) {},
};

// Only the first two events, configure and close, exist at the version 1 bound above. Close is
// ignored, so the window stays until the process is ended or the connection breaks.
const xdg_toplevel_listener kToplevelListener = {
    [](void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {},
    [](void*, xdg_toplevel*) {},
    [](void*, xdg_toplevel*, int32_t, int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

// Returns null when the memory cannot be made or sized. Four bytes a pixel make 200 * 200 * 4 =
// 160000 bytes, and filling them with 0x80 gives equal red, green and blue; XRGB ignores the
// fourth byte.
wl_buffer* GreyBuffer(wl_shm* shm) {
  const int bytes = kSize * kSize * 4;
  const int fd = memfd_create("key-witness", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, bytes) != 0) {
    return nullptr;
  }
  void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  std::memset(pixels, 0x80, bytes);
  munmap(pixels, bytes);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, bytes);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, kSize, kSize, kSize * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and the descriptor was duplicated when the request
  // was queued, so both can go here.
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

// Only gives the surface its role and names; nothing is shown until main commits and the configure
// comes back.
void MakeToplevel(Witness& witness) {
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(witness.wmBase, witness.surface);
  xdg_surface_add_listener(surface, &kXdgSurfaceListener, &witness);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  xdg_toplevel_add_listener(toplevel, &kToplevelListener, &witness);
  xdg_toplevel_set_title(toplevel, "key witness");
  xdg_toplevel_set_app_id(toplevel, "glimmerfall-key-witness");
}

void MakeOverlay(Witness& witness) {
  // With a null output the compositor picks the screen.
  zwlr_layer_surface_v1* surface =
      zwlr_layer_shell_v1_get_layer_surface(witness.layerShell, witness.surface, nullptr,
                                            ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "key-witness");
  zwlr_layer_surface_v1_add_listener(surface, &kLayerSurfaceListener, &witness);
  // A layer surface not anchored to opposite edges must state a size of its own, or the commit is
  // a protocol error.
  zwlr_layer_surface_v1_set_size(surface, kSize, kSize);
  zwlr_layer_surface_v1_set_keyboard_interactivity(surface, 1);
}

int main(int argc, char** argv) {
  const bool overlay = argc > 1 && std::strcmp(argv[1], "layer") == 0;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "key_witness: no compositor\n");
    return 1;
  }
  Witness witness;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &witness);
  // The globals are bound while this waits, so the checks below see the complete list. The seat's
  // own events come later, in the dispatch loop.
  wl_display_roundtrip(display);
  if (witness.compositor == nullptr || witness.shm == nullptr || witness.wmBase == nullptr ||
      (overlay && witness.layerShell == nullptr)) {
    std::fprintf(stderr, "key_witness: the compositor lacks a global it needs\n");
    return 1;
  }
  xdg_wm_base_add_listener(witness.wmBase, &kWmBaseListener, &witness);
  witness.buffer = GreyBuffer(witness.shm);
  witness.surface = wl_compositor_create_surface(witness.compositor);
  if (overlay) {
    MakeOverlay(witness);
  } else {
    MakeToplevel(witness);
  }
  // This first commit must carry no buffer: it asks for the initial configure, and attaching one
  // before that is acknowledged is a protocol error.
  wl_surface_commit(witness.surface);
  // All later work happens in the listeners called from here; the loop ends when the connection
  // fails.
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
