/*
 * Picks the host handle's text out of the argument list by the switch's length alone, whatever its
 * characters, and turns it into a number.
 */
#include "settings/host_handle.h"

#include "settings/text_conversion.h"

namespace settings {

namespace {
constexpr std::size_t kSwitchLength = 2;
constexpr std::size_t kSwitchAndSeparatorLength = 3;
}  // namespace

std::string HostHandleText(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) {
    return {};
  }
  const std::string& switchArgument = arguments[1];
  if (switchArgument.size() == kSwitchLength) {
    return arguments.size() > 2 ? arguments[2] : std::string();
  }
  // An empty or one-character switch must stop here: substr throws when asked to start past the
  // end.
  if (switchArgument.size() < kSwitchAndSeparatorLength) {
    return {};
  }
  return switchArgument.substr(kSwitchAndSeparatorLength);
}

platform::NativeHandle HostHandle(const std::vector<std::string>& arguments) {
  return TextToInt(HostHandleText(arguments));
}

}  // namespace settings
