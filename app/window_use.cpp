/*
 * Repeats the order of TScreenSaver::Start, daemon options before the first argument's switch, so
 * that the backend fits the mode that runs.
 */
#include "app/window_use.h"

#include "app/daemon_options.h"
#include "app/switch_key.h"

namespace glimmerfall {

platform::WindowUse WindowUseFor(const std::vector<std::string>& arguments) {
  // Also guards the read of arguments[1] below.
  if (arguments.size() < 2) {
    return platform::WindowUse::kOwnWindows;
  }
#ifndef _WIN32
  if (ParseDaemonOptions(arguments, settings::ProcessEnvironment)) {
    return platform::WindowUse::kOtherProgramsWindows;
  }
#endif
  return ModeForKey(SwitchKey(arguments[1])) == SaverMode::kPreview
             ? platform::WindowUse::kOtherProgramsWindows
             : platform::WindowUse::kOwnWindows;
}

}  // namespace glimmerfall
