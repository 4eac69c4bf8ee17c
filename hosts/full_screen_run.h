#pragma once
// The screen saver proper: the scene over the whole display at the desktop's own mode, with the
// pointer hidden, one poll, one update, one frame and one paced present per pass, until a click, a
// key, a mouse movement or a close request ends it.
#include "hosts/mouse_move_rule.h"
#include "platform/services.h"
#include "scene/scene.h"

namespace glimmerfall {

// pointer holds the run-wide last mouse position (one per process).
void RunFullScreen(Scene& scene, platform::Services& services, MouseMoveRule& pointer);

}  // namespace glimmerfall
