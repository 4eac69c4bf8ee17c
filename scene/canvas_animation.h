#pragma once
// The scene on a canvas, driven by a periodic timer, as the preview, the settings dialog and the
// saver daemon's window all show it: a tick advances the scene and asks for a redraw; the paint
// that follows draws and presents. Ticks and redraw requests merge, so a slow frame never builds a
// backlog.
#include <cstdint>

#include "platform/window_system.h"
#include "scene/scene.h"

namespace glimmerfall {

// Acts on a timer tick or a canvas paint; any other event id does nothing.
void AnimateOnCanvas(Scene& scene, platform::Canvas& canvas, int32_t eventId);

}  // namespace glimmerfall
