#pragma once
// The screen saver proper: a scene on every monitor at the desktop's own mode, the saver's own on
// the primary, with the pointer hidden; per pass one poll, each scene's update and frame, and one
// present of them all paced at the primary's rate, until a click, a key, a mouse movement or a
// close request ends it. Monitors nobody can see are not drawn; while none can be seen, a pass
// only polls, updates and waits 50 ms.
#include "hosts/mouse_move_rule.h"
#include "platform/services.h"
#include "scene/scene.h"

namespace glimmerfall {

// pointer holds the run-wide last mouse position (one per process).
void RunFullScreen(Scene& scene, platform::Services& services, MouseMoveRule& pointer);

}  // namespace glimmerfall
