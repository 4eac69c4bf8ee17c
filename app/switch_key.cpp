/*
 * Reduces an argument to a two-character key and compares only that, so "-C:1234" and "/config"
 * both select the settings dialog.
 */
#include "app/switch_key.h"

namespace glimmerfall {

std::string SwitchKey(const std::string& argument) {
  std::string key = argument.substr(0, 2);
  for (char& c : key) {
    // Only the ASCII capitals: the key must not depend on the locale.
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  key.resize(2, ' ');
  return key;
}

SaverMode ModeForKey(const std::string& key) {
  if (key == "/s" || key == "-s") {
    return SaverMode::kFullScreen;
  }
  if (key == "/c" || key == "-c") {
    return SaverMode::kConfig;
  }
  if (key == "/p" || key == "-p" || key == "/l" || key == "-l") {
    return SaverMode::kPreview;
  }
  return SaverMode::kNone;
}

bool IsWindowsSwitch(const std::string& argument) {
  const std::string key = SwitchKey(argument);
  // "/a" selects no mode, so it is named here to end the option scans as the other switches do.
  return ModeForKey(key) != SaverMode::kNone || key == "/a" || key == "-a";
}

}  // namespace glimmerfall
