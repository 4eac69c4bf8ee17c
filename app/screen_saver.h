#pragma once
// The one saver object: the scene with the settings, plus the operations that pick and run a mode.
#include <cstdint>
#include <string>
#include <vector>

#include "app/daemon_options.h"
#include "hosts/mouse_move_rule.h"
#include "scene/scene.h"
#include "settings/settings_paths.h"

namespace glimmerfall {

class TScreenSaver : public Scene {
 public:
  // arguments: element 0 is the program's path, the rest the command-line arguments. The settings
  // file's place is fixed here, once, from the executable's path and the user's environment.
  TScreenSaver(std::vector<std::string> arguments,
               const settings::EnvironmentLookup& environment = settings::ProcessEnvironment);
  virtual ~TScreenSaver() = default;

  // Reads the settings, then runs the one mode the first argument asks for. Returns the exit
  // status: on Linux 1 when the mode found no window system or no window to draw in (said in one
  // line on stderr), else 0.
  int Start();

  virtual void DoFullScreen();
  virtual void DoPreviewWindow();
  virtual void DoConfig();
  // Whether the settings reached a file.
  virtual bool WriteCFG();
  virtual void ReadCFG();

  // The scene in a window of the X11 saver daemon; -count and -size override the settings for
  // this run only.
  virtual void DoDaemonWindow(const DaemonOptions& options);

  // Drops every pending event (and the input the window system holds right now).
  static void ClearEventQueue();

  const std::vector<std::string>& Arguments() const { return arguments_; }

 private:
  void RunFullScreenWithRunningState();
  // On Linux: whether the window named by what (the handle as the user gave it) exists; when it
  // does not, says so on stderr and makes Start's status 1.
  bool HandleNamesAWindow(platform::NativeHandle handle, const std::string& what);

  std::vector<std::string> arguments_;
  settings::EnvironmentLookup environment_;
  settings::SettingsLocation settingsLocation_;
  // The full-screen run's last mouse position: one pair per process, as there is one run.
  MouseMoveRule pointer_;
  int exitStatus_ = 0;
};

}  // namespace glimmerfall
