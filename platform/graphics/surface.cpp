#include "platform/graphics/surface.h"

namespace platform::graphics {

Surface::Surface(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0u) {}

}  // namespace platform::graphics
