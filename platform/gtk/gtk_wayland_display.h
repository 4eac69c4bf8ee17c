#pragma once
// GDK's Wayland connection, as the dialog sees it.
#include <gdk/gdk.h>

namespace platform {

// GDK ends the process with status 1 and a message when the compositor goes away. The dialog ends
// quietly instead, with status 0, as it does when the X server goes: a session ending is no
// failure of ours.
void EndQuietlyWhenCompositorGoes(GdkDisplay* display);

}  // namespace platform
