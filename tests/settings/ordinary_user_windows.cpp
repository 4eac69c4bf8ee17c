#include <string>

#include "tests/settings/ordinary_user.h"

// Windows has no privileges to drop for these tests: the read-only attribute binds every user,
// administrators included, so the body runs in this process as it is.
bool HandToOrdinaryUser(const std::string&) {
  return true;
}

std::optional<std::string> RunAsOrdinaryUser(const std::function<std::string()>& body) {
  return body();
}
