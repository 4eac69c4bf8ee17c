#pragma once
// The settings dialog: a fixed 380 × 149 window with the gift size slider, the gift count stepper
// and its number field (a whole number typed there counts as a stepper change), a live 133 × 100
// preview of the real scene at 100 ticks per second, a credit line and OK, Cancel and More... .
// Where the system lets the saver start by itself, rows below them choose that (IdleStartRows).
// Every change shows in the preview at once; only OK stores the settings, every other way out
// discards them. Losing the activation ends the dialog only when it was opened for a host's
// settings window; opened by itself (from the desktop's menu) it stays while the user looks
// elsewhere.
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "scene/scene.h"
#include "settings/idle_start.h"

namespace settings {

// arguments: the command line, which may name the host's settings window to centre on
// (settings/host_handle.h). writeSettings stores the scene's two settings and says whether they
// reached a file; OK calls it, and closes the dialog only when they did (else a message says so).
// idleStart: the mechanism behind the rows that start the saver by itself; null where there is
// none.
void RunSettingsDialog(glimmerfall::Scene& scene, platform::Services& services,
                       const std::vector<std::string>& arguments,
                       const std::function<bool()>& writeSettings,
                       IdleStartControl* idleStart = nullptr);

}  // namespace settings
