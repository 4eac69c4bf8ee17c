#pragma once
// The density a surface covers its output at. Where the compositor offers fractional scales
// (wp_fractional_scale_v1 and wp_viewporter both), the buffer has the preferred scale's exact
// pixels at buffer scale 1 and a viewport maps it onto the logical size; until the first preferred
// scale arrives the output's integer scale stands in, on the same viewport. Elsewhere the buffer is
// at the output's integer scale, declared with wl_surface.set_buffer_scale.
#include <cstdint>
#include <optional>

namespace platform::wayland {

struct SurfaceDensity {
  // What the buffer is drawn at, in 120ths of the logical size.
  int32_t scale120 = 120;
  // wl_surface.set_buffer_scale's factor.
  int32_t bufferScale = 1;
  // Whether the viewport's destination gives the surface its logical size.
  bool viewport = false;

  bool operator==(const SurfaceDensity& other) const {
    return scale120 == other.scale120 && bufferScale == other.bufferScale &&
           viewport == other.viewport;
  }
  bool operator!=(const SurfaceDensity& other) const { return !(*this == other); }
};

// preferred120: the last preferred_scale the compositor sent for the surface, if any.
SurfaceDensity ChooseDensity(bool fractionalOffered, std::optional<int32_t> preferred120,
                             int32_t outputScale);

}  // namespace platform::wayland
