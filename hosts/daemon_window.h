#pragma once
// The scene in a window the X11 saver daemon owns (its full-screen window, or its settings
// preview): drawn at the window's size, with gifts made anew for each size it takes, at 100 ticks
// per second. Input never ends it; the daemon does, by a signal or by destroying the window
// (application terminate).
#include "platform/services.h"
#include "scene/scene.h"

namespace glimmerfall {

// Returns at once when the handle names no window.
void RunDaemonWindow(Scene& scene, platform::Services& services, platform::NativeHandle window);

}  // namespace glimmerfall
