#pragma once
// The dialog's rows that start the saver by itself, on Linux: what they show is the autostart
// entry, and what they choose is put in force as -autostart does it (entry, watcher).
#include <string>

#include "settings/idle_start.h"
#include "settings/settings_paths.h"

namespace glimmerfall {

class LoginIdleStart : public settings::IdleStartControl {
 public:
  explicit LoginIdleStart(settings::EnvironmentLookup environment)
      : environment_(std::move(environment)) {}

  // From the entry: its delay rounded to whole minutes within the rows' range.
  settings::IdleStart Current() override;
  std::string Apply(const settings::IdleStart& state) override;

 private:
  settings::EnvironmentLookup environment_;
};

}  // namespace glimmerfall
