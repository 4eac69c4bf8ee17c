/*
 * Maps the dialog's idle-start state to and from the autostart entry. Reading turns the entry's
 * text delay into whole minutes; applying passes the state to the functions that also serve
 * -autostart, so both routes have the same effect.
 */
#include "app/login_idle_start.h"

#include <algorithm>
#include <cmath>

#include "app/daemon_options.h"
#include "app/session_command.h"
#include "settings/autostart_entry.h"
#include "settings/text_conversion.h"

namespace glimmerfall {

settings::IdleStart LoginIdleStart::Current() {
  settings::IdleStart state;
  const std::optional<settings::WatcherRequest> entry =
      settings::ReadAutostartEntry(settings::AutostartEntryPath(environment_));
  if (!entry) {
    return state;
  }
  state.on = true;
  state.lock = entry->lock;
  if (const std::optional<double> minutes = MinutesFromText(entry->minutes)) {
    // A delay of 2.5 becomes 3 before the clamp; text that is no delay keeps the default minutes.
    state.minutes = static_cast<int32_t>(std::clamp<double>(
        std::lround(*minutes), settings::kFewestIdleMinutes, settings::kMostIdleMinutes));
  }
  return state;
}

std::string LoginIdleStart::Apply(const settings::IdleStart& state) {
  const LoginsChange change =
      state.on ? StartAtLogins({settings::IntToText(state.minutes), state.lock}, environment_)
               : StopAtLogins(environment_);
  return change.done ? std::string() : change.message;
}

}  // namespace glimmerfall
