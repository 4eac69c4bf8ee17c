#pragma once
// Turning the first command-line argument into the mode it asks for.
#include <string>

namespace glimmerfall {

enum class SaverMode { kNone, kFullScreen, kConfig, kPreview };

// The first two characters of the argument, A–Z lower-cased, padded with spaces to two.
std::string SwitchKey(const std::string& argument);
// The mode a switch key selects; kNone for "/a" and for anything unknown.
SaverMode ModeForKey(const std::string& key);
// A switch of the Windows convention ("/s", "-c:1234", "/a", ...): from there on the command line
// is the Windows one, whose further arguments belong to the switch.
bool IsWindowsSwitch(const std::string& argument);

}  // namespace glimmerfall
