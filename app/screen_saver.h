#pragma once
// The one saver object: the scene with the settings, plus the operations that pick and run a mode.
#include <cstdint>
#include <string>
#include <vector>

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

  // Reads the settings, then runs the one mode the first argument asks for.
  void Start();

  virtual void DoFullScreen();
  virtual void DoPreviewWindow();
  virtual void DoConfig();
  virtual void WriteCFG();
  virtual void ReadCFG();

  // Drops every pending event (and the input the window system holds right now).
  static void ClearEventQueue();

  const std::vector<std::string>& Arguments() const { return arguments_; }

 private:
  void RunFullScreenWithRunningState();

  std::vector<std::string> arguments_;
  settings::SettingsLocation settingsLocation_;
};

}  // namespace glimmerfall
