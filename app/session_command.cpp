/*
 * Carries out the session commands and the dialog's start and stop requests. A command's delay is
 * checked first; then it either becomes the idle watcher or changes the autostart entry together
 * with the running watcher. Those changes come back as a LoginsChange, which the command prints
 * and turns into an exit status, while other callers can use its message directly.
 */
#include "app/session_command.h"

#include <ostream>
#include <vector>

#include "platform/session/program_path.h"
#include "platform/session/watcher_control.h"

namespace glimmerfall {
namespace {

// A refused delay, like any other command-line mistake, and a change that failed.
constexpr int kFailure = 1;

// A path as it can be shown on one line: control characters as '?'.
std::string Printable(std::string path) {
  for (char& c : path) {
    c = settings::IsControlByte(c) ? '?' : c;
  }
  return path;
}

int Report(const LoginsChange& change, std::ostream& out, std::ostream& err) {
  (change.done ? out : err) << "glimmerfall: " << change.message << "\n";
  return change.done ? 0 : kFailure;
}

}  // namespace

LoginsChange StartAtLogins(const settings::WatcherRequest& request,
                           const settings::EnvironmentLookup& environment) {
  const std::string program = platform::session::ProgramPath();
  // Checked before anything changes: a refused path leaves both the existing entry and a running
  // watcher alone.
  if (!settings::FitsInAnEntry(program)) {
    return {false,
            "the program's path holds a control character, which an autostart "
            "entry cannot hold (" +
                Printable(program) + "); move it to a folder with a plain name"};
  }
  const std::string entry = settings::AutostartEntryPath(environment);
  // An empty path fails like an unsuccessful write, and either return comes before the old watcher
  // is stopped.
  if (entry.empty() ||
      !settings::WriteAutostartEntry(entry, settings::AutostartEntryText(program, request))) {
    return {false, "could not write the autostart entry " + entry};
  }
  // A watcher with another delay gives way, so the new one applies now and not at the next login.
  platform::session::StopIdleWatcher();
  // The order is the one ParseSessionCommand reads, with -lock directly after the minutes: a
  // request for 10 with lock gives "-idle 10 -lock" after the program's path.
  std::vector<std::string> command{program, "-idle", request.minutes};
  if (request.lock) {
    command.emplace_back("-lock");
  }
  const std::string problem = platform::session::StartIdleWatcherDetached(command);
  if (!problem.empty()) {
    // The entry is not rolled back here, so the message says that it exists even though the change
    // counts as not done.
    return {false, "the autostart entry " + entry +
                       " is written, but no idle watcher runs now: " + problem};
  }
  return {true, "starts after " + request.minutes + " idle minutes" +
                    (request.lock ? " and locks the screen when it ends" : "") +
                    ", now and at every login (" + entry +
                    "); glimmerfall -autostart off undoes it"};
}

LoginsChange StopAtLogins(const settings::EnvironmentLookup& environment) {
  const std::string entry = settings::AutostartEntryPath(environment);
  // An empty path means there is no entry to remove, and the watcher is still stopped. A failed
  // removal returns early and leaves the watcher running.
  if (!entry.empty() && !settings::RemoveAutostartEntry(entry)) {
    return {false, "could not remove the autostart entry " + entry};
  }
  if (!platform::session::StopIdleWatcher()) {
    return {false, "the idle watcher did not end"};
  }
  return {true, "no longer starts by itself"};
}

int RunSessionCommand(const SessionCommand& command, const settings::EnvironmentLookup& environment,
                      std::ostream& out, std::ostream& err) {
  // Handled before the minutes are parsed, because "off" is no number and would be refused below.
  if (command.kind == SessionCommand::Kind::kAutostartOff) {
    return Report(StopAtLogins(environment), out, err);
  }
  const char* option = command.kind == SessionCommand::Kind::kIdle ? "-idle" : "-autostart";
  const std::optional<double> minutes = MinutesFromText(command.minutes);
  if (!minutes) {
    err << "glimmerfall: " << option << " needs a number of minutes above 0, such as 10"
        << (command.kind == SessionCommand::Kind::kAutostart ? ", or off" : "") << "\n";
    return kFailure;
  }
  // For example, 0.01 minutes is 0.6 seconds and is refused, while 0.02 is 1.2 seconds and passes.
  if (*minutes < kShortestDelayMinutes) {
    err << "glimmerfall: " << option << " " << command.minutes
        << " is shorter than one second; the delay is in minutes (0.5 is 30 seconds)\n";
    return kFailure;
  }
  if (command.kind == SessionCommand::Kind::kAutostart) {
    return Report(StartAtLogins({command.minutes, command.lock}, environment), out, err);
  }
  // Coming back from this call at all is treated as failure, so no result is checked.
  platform::session::ExecIdleWatcher(command.minutes, command.lock);
  err << "glimmerfall: could not start the idle watcher\n";
  return kFailure;
}

}  // namespace glimmerfall
