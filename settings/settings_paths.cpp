/*
 * Works out the settings folders and file path from the executable's path and a few environment
 * variables. ProgramSettingsLocation pairs the two folders, and SettingsPath turns either one into
 * a file path. Variables are reached through the lookup passed in, so a caller can supply its own
 * values. An empty string means no usable per-user folder and is handed on as such; nothing here
 * touches the disk.
 */
#include "settings/settings_paths.h"

#include <algorithm>
#include "platform/support/environment.h"
#include "scene/saver_name.h"

namespace settings {
namespace {

std::string WithForwardSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// An empty or relative value counts as unset, which keeps the per-user folder independent of the
// current directory.
std::optional<std::string> AbsolutePosixPath(const std::optional<std::string>& value) {
  if (value && !value->empty() && value->front() == '/') {
    return value;
  }
  return std::nullopt;
}

}  // namespace

std::string ApplicationDirectory(const std::string& executablePath) {
  const std::string path = WithForwardSlashes(executablePath);
  const std::size_t lastSlash = path.rfind('/');
  if (lastSlash == std::string::npos) {
    return ".";
  }
  // In "C:/x.scr" the slash at index 2 follows the colon, so three characters are kept; "C:" alone
  // would mean the current directory on that drive. The test for a position above 0 guards the
  // index before it, as in "/x", which gives an empty folder.
  const bool driveRoot = lastSlash > 0 && path[lastSlash - 1] == ':';
  return path.substr(0, driveRoot ? lastSlash + 1 : lastSlash);
}

std::string SettingsPath(const std::string& directory) {
  return WithForwardSlashes(directory + "\\" + SAVER_NAME + "_saver.cfg");
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  return platform::EnvironmentVariable(name);
}

std::string PosixConfigHome(const EnvironmentLookup& environment) {
  if (const auto configHome = AbsolutePosixPath(environment("XDG_CONFIG_HOME"))) {
    return *configHome;
  }
  if (const auto home = AbsolutePosixPath(environment("HOME"))) {
    return *home + "/.config";
  }
  return "";
}

std::string PosixUserSettingsDirectory(const EnvironmentLookup& environment) {
  const std::string configHome = PosixConfigHome(environment);
  // Empty has to stay empty: adding the suffix would turn it into "/glimmerfall", a folder in the
  // root.
  return configHome.empty() ? "" : configHome + "/glimmerfall";
}

std::string WindowsUserSettingsDirectory(const EnvironmentLookup& environment) {
  const auto appData = environment("APPDATA");
  // A variable that is set but empty is treated like a missing one, or the result would be a
  // folder in the root of the current drive.
  if (!appData || appData->empty()) {
    return "";
  }
  return *appData + "\\Glimmerfall";
}

std::string UserSettingsDirectory(const EnvironmentLookup& environment) {
#ifdef _WIN32
  return WindowsUserSettingsDirectory(environment);
#else
  return PosixUserSettingsDirectory(environment);
#endif
}

SettingsLocation ProgramSettingsLocation(const std::string& executablePath,
                                         const EnvironmentLookup& environment, bool perUserOnly) {
  if (perUserOnly) {
    return {"", UserSettingsDirectory(environment), false};
  }
  return {ApplicationDirectory(executablePath), UserSettingsDirectory(environment), true};
}

}  // namespace settings
