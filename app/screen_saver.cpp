#include "app/screen_saver.h"

#include <iostream>
#include <new>

#include "app/command_line.h"
#include "app/switch_key.h"
#include "hosts/daemon_window.h"
#include "hosts/full_screen_run.h"
#include "hosts/preview_window.h"
#include "platform/services.h"
#include "settings/host_handle.h"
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

int TScreenSaver::Start() {
  ReadCFG();
  if (arguments_.size() == 1) {
    // No arguments: the settings dialog, with no parent handle.
    arguments_ = {arguments_[0], "/c"};
  }
  const SaverMode mode = ModeForKey(SwitchKey(arguments_[1]));
#ifndef _WIN32
  const std::optional<DaemonOptions> daemon = ParseDaemonOptions(arguments_, environment_);
  // A Windows screen saver has no console to tell; on Linux a mode that cannot show anything
  // says why rather than end as if it had run.
  if (daemon || mode != SaverMode::kNone) {
    const std::string problem = platform::TheServices().backend->WindowSystemProblem();
    if (!problem.empty()) {
      std::cerr << ProgramName(arguments_) << ": " << problem << '\n';
      return 1;
    }
  }
  // Windows has no X11 saver daemon: there its options are unknown arguments like any other.
  if (daemon) {
    UntilAllocationFails([&] { DoDaemonWindow(*daemon); });
    return exitStatus_;
  }
#endif
  switch (mode) {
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
  return exitStatus_;
}

bool TScreenSaver::HandleNamesAWindow([[maybe_unused]] platform::NativeHandle handle,
                                      [[maybe_unused]] const std::string& what) {
#ifndef _WIN32
  if (!platform::TheServices().backend->ClientRect(handle)) {
    std::cerr << ProgramName(arguments_) << ": " << what << " names no window\n";
    exitStatus_ = 1;
    return false;
  }
#endif
  return true;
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
  if (!HandleNamesAWindow(settings::HostHandle(arguments_),
                          "the handle '" + settings::HostHandleText(arguments_) + "' given to " +
                              arguments_[1].substr(0, 2))) {
    return;
  }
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
  if (window && (!options.window || HandleNamesAWindow(*window, options.windowGiven))) {
    paintsRoomForSurface = true;
    RunDaemonWindow(*this, services, *window);
  }
}

}  // namespace glimmerfall
