/*
 * Gathers what the compositor says about one output and publishes it in one step. The listeners
 * store each value in pending_; a done event runs Apply, which copies them into the fields the
 * getters read and calls changed_. The constructor starts the wl_output events, and DescribeWith
 * adds the xdg-output ones once a manager is known. pending_ is not reset after a done, so values
 * that are not sent again carry over.
 */
#include "platform/wayland/wayland_output.h"

#include <utility>

namespace platform::wayland {

const wl_output_listener WaylandOutput::kOutputListener = {
    // geometry: physical facts this program has no use for
    [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
       int32_t) {},
    // mode
    [](void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t refresh) {
      // Modes that are not current may be announced too; they must not overwrite the size in use.
      if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
        auto* self = static_cast<WaylandOutput*>(data);
        self->pending_.modeWidth = width;
        self->pending_.modeHeight = height;
        self->pending_.refreshMilliHz = refresh;
      }
    },
    // done
    [](void* data, wl_output*) { static_cast<WaylandOutput*>(data)->Apply(); },
    // scale
    [](void* data, wl_output*, int32_t factor) {
      // Apply divides by this, so it must never be zero.
      static_cast<WaylandOutput*>(data)->pending_.scale = factor > 0 ? factor : 1;
    },
    // name, description
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener WaylandOutput::kXdgOutputListener = {
    // logical_position
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
      auto* self = static_cast<WaylandOutput*>(data);
      self->pending_.hasLogical = true;
      self->pending_.logical.x = x;
      self->pending_.logical.y = y;
    },
    // logical_size
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
      auto* self = static_cast<WaylandOutput*>(data);
      self->pending_.logical.width = width;
      self->pending_.logical.height = height;
    },
    // done: before version 3 this, rather than wl_output's, closes a change of the logical place
    [](void* data, zxdg_output_v1* output) {
      if (zxdg_output_v1_get_version(output) < 3) {
        static_cast<WaylandOutput*>(data)->Apply();
      }
    },
    // name, description
    [](void*, zxdg_output_v1*, const char*) {},
    [](void*, zxdg_output_v1*, const char*) {},
};

WaylandOutput::WaylandOutput(wl_output* output, uint32_t globalName,
                             std::function<void(WaylandOutput&)> changed)
    : output_(output), globalName_(globalName), changed_(std::move(changed)) {
  // The listener keeps this as its data pointer, so the object must stay at one address while the
  // proxy lives.
  wl_output_add_listener(output_, &kOutputListener, this);
}

WaylandOutput::~WaylandOutput() {
  if (xdgOutput_ != nullptr) {
    zxdg_output_v1_destroy(xdgOutput_);
  }
  // Release is a request that older bound versions lack; for those only the client's own proxy is
  // destroyed.
  if (wl_output_get_version(output_) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
    wl_output_release(output_);
  } else {
    wl_output_destroy(output_);
  }
}

void WaylandOutput::DescribeWith(zxdg_output_manager_v1* manager) {
  // Repeated calls are harmless: the first one with a manager creates the object, later ones
  // return here.
  if (manager == nullptr || xdgOutput_ != nullptr) {
    return;
  }
  xdgOutput_ = zxdg_output_manager_v1_get_xdg_output(manager, output_);
  zxdg_output_v1_add_listener(xdgOutput_, &kXdgOutputListener, this);
}

// Without xdg-output the output sits at the origin and its logical size is its mode's, divided by
// its scale.
void WaylandOutput::Apply() {
  scale_ = pending_.scale;
  refreshMilliHz_ = pending_.refreshMilliHz;
  if (pending_.hasLogical && pending_.logical.width > 0 && pending_.logical.height > 0) {
    logical_ = pending_.logical;
  } else {
    // A 3840x2160 mode at scale 2 gives 1920x1080 at 0,0.
    logical_ = {0, 0, pending_.modeWidth / scale_, pending_.modeHeight / scale_};
  }
  // A done before any current mode leaves 0x0: changed_ is not run and described_ stays as it was.
  if (logical_.width <= 0 || logical_.height <= 0) {
    return;
  }
  // Set before the callback, so that Described() already holds inside it.
  described_ = true;
  changed_(*this);
}

}  // namespace platform::wayland
