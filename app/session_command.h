#pragma once
// Runs a session command (-idle, -autostart) of Linux: they start, add or end the idle watcher
// and never open a window themselves. Returns the process's exit status.
#include <iosfwd>

#include "app/daemon_options.h"
#include "settings/settings_paths.h"

namespace glimmerfall {

int RunSessionCommand(const SessionCommand& command, const settings::EnvironmentLookup& environment,
                      std::ostream& out, std::ostream& err);

}  // namespace glimmerfall
