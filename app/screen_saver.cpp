#include "app/screen_saver.h"

#include "app/switch_key.h"
#include "platform/services.h"

namespace glimmerfall {

TScreenSaver::TScreenSaver(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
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

// The display modes and the settings file are filled in by their own layers.
void TScreenSaver::DoFullScreen() {}
void TScreenSaver::DoPreviewWindow() {}
void TScreenSaver::DoConfig() {}
void TScreenSaver::WriteCFG() {}
void TScreenSaver::ReadCFG() {}

}  // namespace glimmerfall
