#include "app/screen_saver.h"

#include "app/switch_key.h"
#include "platform/services.h"
#include "settings/settings_file.h"

namespace glimmerfall {

TScreenSaver::TScreenSaver(std::vector<std::string> arguments,
                           const settings::EnvironmentLookup& environment)
    : arguments_(std::move(arguments)),
      settingsLocation_{
          settings::ApplicationDirectory(platform::TheServices().backend->ExecutablePath()),
          settings::UserSettingsDirectory(environment)} {
  if (arguments_.empty()) {
    arguments_.emplace_back();
  }
}

void TScreenSaver::Start() {
  ReadCFG();
  if (arguments_.size() == 1) {
    // No arguments: the settings dialog, with no parent handle.
    arguments_ = {arguments_[0], "/c"};
  }
  switch (ModeForKey(SwitchKey(arguments_[1]))) {
    case SaverMode::kFullScreen:
      RunFullScreenWithRunningState();
      break;
    case SaverMode::kConfig:
      DoConfig();
      break;
    case SaverMode::kPreview:
      DoPreviewWindow();
      break;
    case SaverMode::kNone:
      break;
  }
}

// Tells the system a saver runs for the length of the run; a saver that is already running wins and
// this run shows nothing (and leaves the state as it found it).
void TScreenSaver::RunFullScreenWithRunningState() {
  platform::Backend& backend = *platform::TheServices().backend;
  int32_t oldState = 0;
  backend.SetScreenSaverRunning(1, &oldState);
  if (oldState != 0) {
    return;
  }
  DoFullScreen();
  backend.SetScreenSaverRunning(0, &oldState);
}

void TScreenSaver::ClearEventQueue() {
  platform::Services& services = platform::TheServices();
  while (services.events.Poll(*services.backend) != platform::event_id::kNone) {
  }
}

void TScreenSaver::ReadCFG() {
  settings::ReadCFG(settingsLocation_, imageNumber, imageScale);
}

void TScreenSaver::WriteCFG() {
  settings::WriteCFG(settingsLocation_, imageNumber, imageScale);
}

// The display modes are filled in by the hosts and the settings dialog.
void TScreenSaver::DoFullScreen() {}
void TScreenSaver::DoPreviewWindow() {}
void TScreenSaver::DoConfig() {}

}  // namespace glimmerfall
