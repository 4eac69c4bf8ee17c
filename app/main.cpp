// The process entry: hands the command line and the system's backend to start-up.
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/window_use.h"
#include "platform/native_backend.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  const platform::WindowUse use = glimmerfall::WindowUseFor(arguments);
  return glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(use), std::move(arguments));
}
