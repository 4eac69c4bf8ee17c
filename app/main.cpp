// The process entry: hands the command line and the system's backend to start-up. On Linux the
// command line may answer by itself first (help, version, an unknown option), without a display.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/paint_room.h"
#include "app/startup.h"
#include "app/window_use.h"
#include "platform/native_backend.h"
#ifndef _WIN32
#include "app/session_command.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  // A run starts the program again as its own painter; that child draws no window.
  if (const std::optional<int> status = glimmerfall::AnswerPaintRoom(arguments)) {
    return *status;
  }
#ifndef _WIN32
  if (const std::optional<int> status =
          glimmerfall::AnswerCommandLine(arguments, std::cout, std::cerr)) {
    return *status;
  }
  // The session commands only start or end the watcher: no backend, no window, no settings.
  if (const auto command = glimmerfall::ParseSessionCommand(arguments)) {
    return glimmerfall::RunSessionCommand(*command, settings::ProcessEnvironment, std::cout,
                                          std::cerr);
  }
#endif
  const platform::WindowUse use = glimmerfall::WindowUseFor(arguments);
  return glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(use), std::move(arguments));
}
