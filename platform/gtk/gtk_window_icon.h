#pragma once
// The gift icon the package installs, at 16, 32, 48 and 64 pixels, as a window's icon.
#include <gtk/gtk.h>

namespace platform {

void SetGiftIcon(GtkWindow* window);

}  // namespace platform
