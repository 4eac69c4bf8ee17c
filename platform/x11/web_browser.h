#pragma once
// Opening an address in the user's browser.
#include <string>

namespace platform::x11 {

// Runs xdg-open with the address as its one argument, with no shell and without waiting for it;
// the browser's process is handed to init, so no zombie is left behind.
void OpenInBrowser(const std::string& address);

}  // namespace platform::x11
