#pragma once
// Where the settings file lives: beside the executable, and a per-user place for when that
// directory cannot be written; in a packaged build the per-user place alone.
#include <functional>
#include <optional>
#include <string>

namespace settings {

struct SettingsLocation {
  std::string appDirectory;
  // Empty when the user has no place of their own (no usable environment variable).
  std::string userDirectory;
  // False for an installed program: its folder (/usr/bin, System32) is no user's, so the file
  // beside it is neither read nor written and appDirectory is not used.
  bool besideExecutable = true;
};

// The executable's directory: backslashes become slashes and the path is cut at the last slash,
// which is dropped unless it follows a colon ("C:\x.scr" gives "C:/"). A bare file name gives ".".
std::string ApplicationDirectory(const std::string& executablePath);

// The settings file in a directory: directory + "\" + SAVER_NAME + "_saver.cfg", then every
// backslash turned into a slash ("C:/" gives "C://Glimmerfall_saver.cfg").
std::string SettingsPath(const std::string& directory);

// Looks up an environment variable (UTF-8); nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> ProcessEnvironment(const std::string& name);

// $XDG_CONFIG_HOME when set and absolute, else $HOME/.config when $HOME is absolute, else empty.
std::string PosixConfigHome(const EnvironmentLookup& environment);
// PosixConfigHome/glimmerfall, or empty.
std::string PosixUserSettingsDirectory(const EnvironmentLookup& environment);
// %APPDATA%\Glimmerfall when %APPDATA% is set and not empty, else empty.
std::string WindowsUserSettingsDirectory(const EnvironmentLookup& environment);
// The rule of the system this program is built for.
std::string UserSettingsDirectory(const EnvironmentLookup& environment);

// The place of the program at executablePath: beside it and the per-user place, or, when
// perUserOnly, the per-user place alone.
SettingsLocation ProgramSettingsLocation(const std::string& executablePath,
                                         const EnvironmentLookup& environment, bool perUserOnly);

}  // namespace settings
