// Prints the work areas the native backend reads from the window system, one line each, the
// primary monitor's first: left top right bottom. The checks that publish work areas (an X
// server's root window, Wine's monitors) compare it with what they published.
#include <cstdio>
#include <memory>

#include "platform/native_backend.h"

int main() {
  const std::unique_ptr<platform::Backend> backend = platform::CreateNativeBackend();
  for (const platform::WindowEdges& area : backend->WorkAreas()) {
    std::printf("%d %d %d %d\n", area.left, area.top, area.right, area.bottom);
  }
  return 0;
}
