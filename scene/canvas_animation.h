#pragma once
// The scene on a canvas, driven by a periodic timer, as the preview, the settings dialog and the
// saver daemon's window all show it: a tick advances the scene and asks for a redraw; the paint
// that follows draws and presents. Ticks and redraw requests merge, so a slow frame never builds a
// backlog.
#include <cstdint>

#include "platform/events/event.h"
#include "platform/graphics/drawing_layer.h"
#include "platform/window_system.h"
#include "scene/scene.h"

namespace glimmerfall {

// Acts on a timer tick or a canvas paint; any other event id does nothing.
void AnimateOnCanvas(Scene& scene, platform::Canvas& canvas, int32_t eventId);

// Follows a window size event of the canvas: its surface has already been resized (and is made the
// target again in case it is a new one); the gifts now bounce within the new extent. False for any
// other event.
bool FollowCanvasSize(Scene& scene, platform::graphics::DrawingLayer& drawing,
                      platform::Canvas& canvas, const platform::TEvent& event);

}  // namespace glimmerfall
