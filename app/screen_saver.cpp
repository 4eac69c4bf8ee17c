#include "app/screen_saver.h"

#include <new>

#include "app/switch_key.h"
#include "hosts/daemon_window.h"
#include "hosts/full_screen_run.h"
#include "hosts/preview_window.h"
#include "platform/services.h"
#include "settings/settings_dialog.h"
#include "settings/settings_file.h"
#ifndef _WIN32
#include "app/login_idle_start.h"
#endif

namespace glimmerfall {
namespace {

// An installed program keeps its settings in the user's own place only (set by the build).
#ifdef GLIMMERFALL_PACKAGED
constexpr bool kPackagedBuild = true;
#else
constexpr bool kPackagedBuild = false;
#endif

}  // namespace

namespace {

// Runs one mode; an allocation that fails in it (a host window too large for the memory at hand)
// ends the mode as its other failures do, silently, rather than aborting the process.
template <typename Mode>
void UntilAllocationFails(Mode mode) {
  try {
    mode();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

TScreenSaver::TScreenSaver(std::vector<std::string> arguments,
                           const settings::EnvironmentLookup& environment)
    : arguments_(std::move(arguments)),
      environment_(environment),
      settingsLocation_(settings::ProgramSettingsLocation(
          platform::TheServices().backend->ExecutablePath(), environment, kPackagedBuild)) {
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
#ifndef _WIN32
  // Windows has no X11 saver daemon: there its options are unknown arguments like any other.
  if (const std::optional<DaemonOptions> daemon = ParseDaemonOptions(arguments_, environment_)) {
    UntilAllocationFails([&] { DoDaemonWindow(*daemon); });
    return;
  }
#endif
  switch (ModeForKey(SwitchKey(arguments_[1]))) {
    case SaverMode::kFullScreen:
      RunFullScreenWithRunningState();
      break;
    case SaverMode::kConfig:
      UntilAllocationFails([this] { DoConfig(); });
      break;
    case SaverMode::kPreview:
      UntilAllocationFails([this] { DoPreviewWindow(); });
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
  UntilAllocationFails([this] { DoFullScreen(); });
  backend.SetScreenSaverRunning(0, &oldState);
}

void TScreenSaver::ClearEventQueue() {
  platform::Services& services = platform::TheServices();
  services.events.DropPending(*services.backend);
}

void TScreenSaver::ReadCFG() {
  settings::ReadCFG(settingsLocation_, imageNumber, imageScale);
}

bool TScreenSaver::WriteCFG() {
  return settings::WriteCFG(settingsLocation_, imageNumber, imageScale);
}

void TScreenSaver::DoFullScreen() {
  paintsRoomForSurface = true;
  RunFullScreen(*this, platform::TheServices(), pointer_);
}

void TScreenSaver::DoPreviewWindow() {
  RunPreviewWindow(*this, platform::TheServices(), arguments_);
}

void TScreenSaver::DoConfig() {
#ifdef _WIN32
  // Windows starts its screen saver itself.
  settings::RunSettingsDialog(*this, platform::TheServices(), arguments_,
                              [this] { return WriteCFG(); });
#else
  LoginIdleStart idleStart(environment_);
  settings::RunSettingsDialog(
      *this, platform::TheServices(), arguments_, [this] { return WriteCFG(); }, &idleStart);
#endif
}

// The overrides are never written back: the daemon's options belong to the daemon.
void TScreenSaver::DoDaemonWindow(const DaemonOptions& options) {
  imageNumber = options.count.value_or(imageNumber);
  imageScale = options.size.value_or(imageScale);
  platform::Services& services = platform::TheServices();
  const std::optional<platform::NativeHandle> window =
      options.window ? options.window : services.backend->DesktopWindow();
  if (window) {
    paintsRoomForSurface = true;
    RunDaemonWindow(*this, services, *window);
  }
}

}  // namespace glimmerfall
