/*
 * Settles a surface's density from the scales known so far, using either an integer buffer scale
 * or a viewport, never both.
 */
#include "platform/wayland/logic/surface_density.h"

#include "platform/wayland/logic/output_layout.h"

namespace platform::wayland {

SurfaceDensity ChooseDensity(bool fractionalOffered, std::optional<int32_t> preferred120,
                             int32_t outputScale) {
  const int32_t integerScale = outputScale > 0 ? outputScale : 1;
  if (!fractionalOffered) {
    return {integerScale * kScaleUnit, integerScale, false};
  }
  // With output scale 2, a missing or non-positive preference gives 240; a preferred 180 wins, at
  // 1.5 pixels per logical one.
  const int32_t scale120 =
      preferred120 && *preferred120 > 0 ? *preferred120 : integerScale * kScaleUnit;
  return {scale120, 1, true};
}

}  // namespace platform::wayland
