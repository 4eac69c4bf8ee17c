#pragma once
// Runs a session command (-idle, -autostart) of Linux: they start, add or end the idle watcher
// and never open a window themselves. Returns the process's exit status.
#include <iosfwd>
#include <string>

#include "app/daemon_options.h"
#include "settings/autostart_entry.h"
#include "settings/settings_paths.h"

namespace glimmerfall {

int RunSessionCommand(const SessionCommand& command, const settings::EnvironmentLookup& environment,
                      std::ostream& out, std::ostream& err);

// What turning the start at every login on or off did: done, or not and why, in a line for the
// user (the command prints the program's name before it; the dialog shows it as it is).
struct LoginsChange {
  bool done = false;
  std::string message;
};

// Writes the autostart entry for the request and (re)starts the watcher with it; done only once
// that watcher runs.
LoginsChange StartAtLogins(const settings::WatcherRequest& request,
                           const settings::EnvironmentLookup& environment);
// Removes the entry and ends the running watcher.
LoginsChange StopAtLogins(const settings::EnvironmentLookup& environment);

}  // namespace glimmerfall
