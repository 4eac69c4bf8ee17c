#include "platform/wayland/output_surface.h"

namespace platform::wayland {

namespace {
// Two buffers: the compositor reads one while the scene draws into the other.
constexpr std::size_t kBuffersPerOutput = 2;
// A frame's damage is hundreds of rectangles, the runs each changed gift covers in bands of a few
// rows. Each is a request to marshal, and the compositor adds each to its region and composites
// it apart, which costs both sides more than the few pixels more that joining neighbours covers:
// the compositor only needs a cover of the damage. A gift's runs in the bands above lie among the
// last few kept.
constexpr std::size_t kDamageJoinWindow = 16;
constexpr uint32_t kAllEdges =
    ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT;
// Version 1 of the layer shell takes keyboard interactivity as a flag: 1 is exclusive focus.
constexpr uint32_t kExclusiveKeyboard = 1;
constexpr uint32_t kNoKeyboard = 0;
}  // namespace

const zwlr_layer_surface_v1_listener OutputSurface::kLayerListener = {
    [](void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width, uint32_t height) {
      // The acknowledgement has to precede the commit that answers this configure. Configure
      // commits nothing itself, so the first buffer follows in a later Present.
      zwlr_layer_surface_v1_ack_configure(layer, serial);
      static_cast<OutputSurface*>(data)->Configure(static_cast<int32_t>(width),
                                                   static_cast<int32_t>(height));
    },
    [](void* data, zwlr_layer_surface_v1*) { static_cast<OutputSurface*>(data)->closed_ = true; },
};

const xdg_surface_listener OutputSurface::kXdgSurfaceListener = {
    [](void* data, xdg_surface* surface, uint32_t serial) {
      xdg_surface_ack_configure(surface, serial);
      auto* self = static_cast<OutputSurface*>(data);
      // The toplevel's size event comes before this one, which closes the sequence, so the pending
      // size is the one just acknowledged.
      self->Configure(self->pendingWidth_, self->pendingHeight_);
    },
};

// A size of 0 leaves it to the client: the output's own.
const xdg_toplevel_listener OutputSurface::kToplevelListener = {
    [](void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
      auto* self = static_cast<OutputSurface*>(data);
      const LogicalRect& logical = self->output_.Logical();
      // Each dimension falls back by itself: 0 by 1080 on an output 1920 wide gives 1920 by 1080.
      self->pendingWidth_ = width > 0 ? width : logical.width;
      self->pendingHeight_ = height > 0 ? height : logical.height;
    },
    [](void* data, xdg_toplevel*) { static_cast<OutputSurface*>(data)->closed_ = true; },
    // configure_bounds, wm_capabilities
    [](void*, xdg_toplevel*, int32_t, int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

const wl_callback_listener OutputSurface::kFrameListener = {
    [](void* data, wl_callback* callback, uint32_t) {
      auto* self = static_cast<OutputSurface*>(data);
      wl_callback_destroy(callback);
      self->frameCallback_ = nullptr;
      if (--self->callbacksLeft_ > 0) {
        // The frame stays on screen for another refresh: a commit without a buffer asks for the
        // compositor's next callback, on its own clock.
        self->RequestFrameCallback();
        wl_surface_commit(self->surface_);
        return;
      }
      self->framePending_ = false;
    },
};

// A new preferred scale is followed like an output's rescale.
const wp_fractional_scale_v1_listener OutputSurface::kFractionalScaleListener = {
    [](void* data, wp_fractional_scale_v1*, uint32_t scale120) {
      auto* self = static_cast<OutputSurface*>(data);
      self->preferredScale120_ = static_cast<int32_t>(scale120);
      self->Rescale();
    },
};

OutputSurface::OutputSurface(WaylandConnection& connection, WaylandOutput& output)
    : connection_(connection),
      output_(output),
      surface_(wl_compositor_create_surface(connection.Compositor())) {
  if (connection.OffersFractionalScale()) {
    viewport_ = wp_viewporter_get_viewport(connection.Viewporter(), surface_);
    fractionalScale_ =
        wp_fractional_scale_manager_v1_get_fractional_scale(connection.FractionalScale(), surface_);
    wp_fractional_scale_v1_add_listener(fractionalScale_, &kFractionalScaleListener, this);
  }
  if (connection.LayerShell() != nullptr) {
    layerSurface_ =
        zwlr_layer_shell_v1_get_layer_surface(connection.LayerShell(), surface_, output.Get(),
                                              ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "glimmerfall");
    zwlr_layer_surface_v1_add_listener(layerSurface_, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(layerSurface_, kAllEdges);
    zwlr_layer_surface_v1_set_exclusive_zone(layerSurface_, -1);
  } else {
    xdgSurface_ = xdg_wm_base_get_xdg_surface(connection.WmBase(), surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Glimmerfall");
    xdg_toplevel_set_app_id(toplevel_, "glimmerfall");
    xdg_toplevel_set_fullscreen(toplevel_, output.Get());
  }
  // The first commit carries no buffer: it asks for the configure that says the size.
  wl_surface_commit(surface_);
}

OutputSurface::~OutputSurface() {
  drawing_.reset();
  if (frameCallback_ != nullptr) {
    wl_callback_destroy(frameCallback_);
  }
  if (layerSurface_ != nullptr) {
    zwlr_layer_surface_v1_destroy(layerSurface_);
  }
  if (toplevel_ != nullptr) {
    xdg_toplevel_destroy(toplevel_);
  }
  if (xdgSurface_ != nullptr) {
    xdg_surface_destroy(xdgSurface_);
  }
  if (fractionalScale_ != nullptr) {
    wp_fractional_scale_v1_destroy(fractionalScale_);
  }
  if (viewport_ != nullptr) {
    wp_viewport_destroy(viewport_);
  }
  wl_surface_destroy(surface_);
  buffers_.reset();
}

WindowEdges OutputSurface::Rect() const {
  LogicalRect logical = output_.Logical();
  logical.width = logicalWidth_;
  logical.height = logicalHeight_;
  return MonitorRect(logical, density_.scale120);
}

// Ready comes first because it guards the dereference of buffers_.
bool OutputSurface::CanTakeFrame() const {
  return Ready() && !closed_ && !framePending_ && buffers_->Ring().NextFree().has_value();
}

// A repeated size keeps the buffers and the picture in them. After a failed allocation Ready is
// false, so the same size tries again.
void OutputSurface::Configure(int32_t logicalWidth, int32_t logicalHeight) {
  if (logicalWidth <= 0 || logicalHeight <= 0) {
    return;
  }
  if (logicalWidth == logicalWidth_ && logicalHeight == logicalHeight_ && Ready()) {
    return;
  }
  logicalWidth_ = logicalWidth;
  logicalHeight_ = logicalHeight;
  AllocateBuffers();
}

SurfaceDensity OutputSurface::WantedDensity() const {
  // This surface's own objects, made when it was: a global announced later does not count.
  return ChooseDensity(fractionalScale_ != nullptr, preferredScale120_, output_.Scale());
}

void OutputSurface::Rescale() {
  if (logicalWidth_ > 0 && WantedDensity() != density_) {
    AllocateBuffers();
  }
}

// The drawing surface starts anew at the new size, black, like the fresh buffers. The compositor
// waits for a frame at the new size before it shows the surface again, and may never answer the
// last frame's callback: the next frame does not wait for it.
void OutputSurface::AllocateBuffers() {
  if (frameCallback_ != nullptr) {
    wl_callback_destroy(frameCallback_);
    frameCallback_ = nullptr;
  }
  framePending_ = false;
  callbacksLeft_ = 0;
  density_ = WantedDensity();
  const int32_t width = PixelExtent(logicalWidth_, density_.scale120);
  const int32_t height = PixelExtent(logicalHeight_, density_.scale120);
  drawing_.reset();
  buffers_ = ShmBuffers::Create(connection_.Shm(), width, height, kBuffersPerOutput);
  if (!buffers_) {
    return;
  }
  drawing_ = std::make_unique<graphics::Surface>(width, height);
  drawing_->LendPixels(buffers_->Pixels(0), true);
  if (density_.viewport) {
    wp_viewport_set_destination(viewport_, logicalWidth_, logicalHeight_);
  }
  SetOpaque();
}

// The region is in logical surface coordinates, not buffer pixels. The compositor copies it, so it
// can be destroyed at once, and it takes effect with the next commit.
void OutputSurface::SetOpaque() {
  wl_region* region = wl_compositor_create_region(connection_.Compositor());
  wl_region_add(region, 0, 0, logicalWidth_, logicalHeight_);
  wl_surface_set_opaque_region(surface_, region);
  wl_region_destroy(region);
}

void OutputSurface::Present(uint32_t nowMs, int32_t refreshes) {
  BufferRing& ring = buffers_->Ring();
  const std::optional<std::size_t> next = ring.NextFree();
  if (!next) {
    return;
  }
  drawing_->MovePixelsTo(buffers_->Pixels(*next), ring.Stale(*next));
  const std::vector<graphics::PixelRect> damage = drawing_->FinishFrame();
  ring.Committed(*next, damage);
  wl_surface_set_buffer_scale(surface_, density_.bufferScale);
  wl_surface_attach(surface_, buffers_->Buffer(*next), 0, 0);
  for (const graphics::PixelRect& rect :
       graphics::JoinListedNeighbours(damage, kDamageJoinWindow)) {
    wl_surface_damage_buffer(surface_, rect.x, rect.y, rect.w, rect.h);
  }
  RequestFrameCallback();
  callbacksLeft_ = refreshes;
  wl_surface_commit(surface_);
  framePending_ = true;
  committedAtMs_ = nowMs;
}

void OutputSurface::RequestFrameCallback() {
  frameCallback_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frameCallback_, &kFrameListener, this);
}

// The state is double-buffered: it applies with the commit, which carries no new buffer.
void OutputSurface::TakeKeyboard(bool take) {
  if (layerSurface_ == nullptr || take == takesKeyboard_) {
    return;
  }
  takesKeyboard_ = take;
  zwlr_layer_surface_v1_set_keyboard_interactivity(layerSurface_,
                                                   take ? kExclusiveKeyboard : kNoKeyboard);
  wl_surface_commit(surface_);
}

}  // namespace platform::wayland
