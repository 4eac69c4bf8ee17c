// The process entry: hands the command line and the system's backend to start-up. On Linux the
// command line may answer by itself first (help, version, an unknown option), without a display.
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/startup.h"
#include "platform/native_backend.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
#ifndef _WIN32
  if (const std::optional<int> status =
          glimmerfall::AnswerCommandLine(arguments, std::cout, std::cerr)) {
    return *status;
  }
#endif
  return glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(), std::move(arguments));
}
