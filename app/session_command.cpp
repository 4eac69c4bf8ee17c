#include "app/session_command.h"

#include <ostream>

#include "platform/session/program_path.h"
#include "platform/session/watcher_control.h"
#include "settings/autostart_entry.h"

namespace glimmerfall {
namespace {

constexpr int kUsageError = 2;
constexpr int kFailure = 1;

int AddToLogins(const std::string& minutes, const settings::EnvironmentLookup& environment,
                std::ostream& out, std::ostream& err) {
  const std::string entry = settings::AutostartEntryPath(environment);
  if (entry.empty() ||
      !settings::WriteAutostartEntry(
          entry, settings::AutostartEntryText(platform::session::ProgramPath(), minutes))) {
    err << "glimmerfall: could not write the autostart entry " << entry << "\n";
    return kFailure;
  }
  // A watcher with another delay gives way, so the new one applies now and not at the next login.
  platform::session::StopIdleWatcher();
  if (!platform::session::StartIdleWatcherDetached(minutes)) {
    err << "glimmerfall: could not start the idle watcher\n";
    return kFailure;
  }
  out << "glimmerfall: starts after " << minutes << " idle minutes, now and at every login ("
      << entry << ")\n";
  return 0;
}

int RemoveFromLogins(const settings::EnvironmentLookup& environment, std::ostream& out,
                     std::ostream& err) {
  const std::string entry = settings::AutostartEntryPath(environment);
  if (!entry.empty() && !settings::RemoveAutostartEntry(entry)) {
    err << "glimmerfall: could not remove the autostart entry " << entry << "\n";
    return kFailure;
  }
  if (!platform::session::StopIdleWatcher()) {
    err << "glimmerfall: the idle watcher did not end\n";
    return kFailure;
  }
  out << "glimmerfall: no longer starts by itself\n";
  return 0;
}

}  // namespace

int RunSessionCommand(const SessionCommand& command, const settings::EnvironmentLookup& environment,
                      std::ostream& out, std::ostream& err) {
  if (command.kind == SessionCommand::Kind::kAutostartOff) {
    return RemoveFromLogins(environment, out, err);
  }
  const char* option = command.kind == SessionCommand::Kind::kIdle ? "-idle" : "-autostart";
  if (!MinutesFromText(command.minutes)) {
    err << "glimmerfall: " << option << " needs a number of minutes above 0, such as 10"
        << (command.kind == SessionCommand::Kind::kAutostart ? ", or off" : "") << "\n";
    return kUsageError;
  }
  if (command.kind == SessionCommand::Kind::kAutostart) {
    return AddToLogins(command.minutes, environment, out, err);
  }
  platform::session::ExecIdleWatcher(command.minutes, command.lock);
  err << "glimmerfall: could not start the idle watcher\n";
  return kFailure;
}

}  // namespace glimmerfall
