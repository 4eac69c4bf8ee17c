#pragma once
// The host window's handle on the command line, for the preview and the settings dialog: the
// argument after a two-character switch ("/p 1234"), or the switch argument after its first three
// characters ("/p:1234", and so "/p1234" gives 234). Read by TextToInt; missing text gives 0.
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace settings {

// arguments: element 0 the program's path, element 1 the switch.
platform::NativeHandle HostHandle(const std::vector<std::string>& arguments);
// The handle's text as given, before it is read as a number (empty when there is none).
std::string HostHandleText(const std::vector<std::string>& arguments);

}  // namespace settings
