#pragma once
// The settings dialog: a fixed 380 × 149 window with the gift size slider, the gift count stepper
// and its number field (a whole number typed there counts as a stepper change), a live 133 × 100
// preview of the real scene at 100 ticks per second, a credit line and OK, Cancel and More... .
// Every change shows in the preview at once; only OK stores the settings, every other way out
// discards them.
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "scene/scene.h"

namespace settings {

// arguments: the command line, which may name the host's settings window to centre on
// (settings/host_handle.h). writeSettings stores the scene's two settings and says whether they
// reached a file; OK calls it, and closes the dialog only when they did (else a message says so).
void RunSettingsDialog(glimmerfall::Scene& scene, platform::Services& services,
                       const std::vector<std::string>& arguments,
                       const std::function<bool()>& writeSettings);

}  // namespace settings
