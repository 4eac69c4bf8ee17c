#pragma once
// The desktops' own screen-saver managers that run the program as one of their themes. Where one
// runs, the program's own idle watcher would start a second saver beside it.
#include <gdk/gdk.h>

#include <string>

namespace platform {

// The first such manager found, named for the user; empty when none runs. MATE's and Xfce's own
// their names on the session bus; XScreenSaver's daemon marks a window of its own on the X display.
std::string RunningThemeSaverManager(GdkDisplay* display);

}  // namespace platform
