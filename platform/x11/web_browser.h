#pragma once
// Opening an address in the user's browser.
#include <string>

namespace platform::x11 {

// Runs xdg-open with the address as its one argument, else "gio open" with it, with no shell and
// without waiting for either; where neither opens it, one line on stderr names the address. The
// openers' processes are handed to init, so no zombie is left behind.
void OpenInBrowser(const std::string& address);

}  // namespace platform::x11
