#pragma once
// One output's cover: a surface at the output's pixel density with the scene's drawing surface
// lent into its frame buffers. The density is the compositor's preferred fractional scale where it
// offers one (the buffer at the output's exact pixels, a viewport giving the logical size), else
// the output's integer scale. Its role is a layer-shell overlay anchored to every edge (exclusive
// zone -1, opaque; exclusive keyboard when told to take it), or, where the compositor has no layer
// shell, an xdg
// toplevel made fullscreen on the output. Frames follow the compositor's frame callbacks: none is
// drawn while the last one's callback is outstanding or no buffer is released.
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/surface.h"
#include "platform/wayland/logic/surface_density.h"
#include "platform/wayland/shm_buffers.h"
#include "platform/wayland/wayland_connection.h"
#include "platform/wayland/wayland_output.h"
#include "platform/window_system.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace platform::wayland {

class OutputSurface {
 public:
  OutputSurface(WaylandConnection& connection, WaylandOutput& output);
  ~OutputSurface();
  OutputSurface(const OutputSurface&) = delete;
  OutputSurface& operator=(const OutputSurface&) = delete;

  WaylandOutput& Output() const { return output_; }
  wl_surface* Surface() const { return surface_; }
  // Configured and with buffers: it has a drawing surface and a place among the monitors.
  bool Ready() const { return buffers_ != nullptr; }
  // The compositor closed it (layer surface) or asked it to close (toplevel).
  bool Closed() const { return closed_; }
  // Only while Ready().
  graphics::Surface& Drawing() { return *drawing_; }
  WindowEdges Rect() const;
  // Ready, no frame callback outstanding and a buffer released: a frame may be drawn.
  bool CanTakeFrame() const;
  // Whether a committed frame's callback is outstanding, and since when.
  bool FramePending() const { return framePending_; }
  uint32_t CommittedAtMs() const { return committedAtMs_; }
  // Finishes the drawing surface's frame in a released buffer and commits it with its damage and a
  // frame callback; the frame stays pending for `refreshes` of the compositor's frame callbacks,
  // the later ones asked for by commits that change nothing. Only when CanTakeFrame().
  void Present(uint32_t nowMs, int32_t refreshes);
  // The output's scale changed: buffers at the new density, if it changes the surface's.
  void Rescale();
  // A layer surface takes the keyboard exclusively, or none at all (a toplevel gets it as the
  // compositor decides). One surface of a run takes it: a compositor that makes the last
  // exclusive surface its active window gives the focus back to nothing when several had it.
  void TakeKeyboard(bool take);

 private:
  static const zwlr_layer_surface_v1_listener kLayerListener;
  static const xdg_surface_listener kXdgSurfaceListener;
  static const xdg_toplevel_listener kToplevelListener;
  static const wl_callback_listener kFrameListener;
  static const wp_fractional_scale_v1_listener kFractionalScaleListener;
  void Configure(int32_t logicalWidth, int32_t logicalHeight);
  SurfaceDensity WantedDensity() const;
  void AllocateBuffers();
  void SetOpaque();
  void RequestFrameCallback();

  WaylandConnection& connection_;
  WaylandOutput& output_;
  wl_surface* surface_;
  zwlr_layer_surface_v1* layerSurface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_callback* frameCallback_ = nullptr;
  int32_t logicalWidth_ = 0;
  int32_t logicalHeight_ = 0;
  // The toplevel's size until its configure is acknowledged.
  int32_t pendingWidth_ = 0;
  int32_t pendingHeight_ = 0;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractionalScale_ = nullptr;
  std::optional<int32_t> preferredScale120_;
  SurfaceDensity density_;
  std::unique_ptr<ShmBuffers> buffers_;
  std::unique_ptr<graphics::Surface> drawing_;
  bool closed_ = false;
  bool takesKeyboard_ = false;
  bool framePending_ = false;
  // Frame callbacks still to come before the pending frame has had its refreshes.
  int32_t callbacksLeft_ = 0;
  uint32_t committedAtMs_ = 0;
};

}  // namespace platform::wayland
