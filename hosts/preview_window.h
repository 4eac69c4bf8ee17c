#pragma once
// The live preview inside another program's window (the host's settings page): a window of ours
// made a visible child over the host window's client area, a canvas over all of it, and the scene
// at that size at 100 ticks per second until a close request.
#include <string>
#include <vector>

#include "platform/services.h"
#include "scene/scene.h"

namespace glimmerfall {

// arguments: the command line, which names the host window (settings/host_handle.h). A handle that
// names no window (0 included), a host without area, one that shows no output (X11's InputOnly)
// and the desktop window end the preview at once. It also ends at the first tick that finds the
// host gone.
void RunPreviewWindow(Scene& scene, platform::Services& services,
                      const std::vector<std::string>& arguments);

}  // namespace glimmerfall
