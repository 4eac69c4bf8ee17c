/*
 * Reads a window handle from the argument after a two-character switch, as in "/p 1234", or from
 * the switch itself, as in "/p:1234"; 0 when there is none.
 */
#include "settings/host_handle.h"

#include "settings/text_conversion.h"

namespace settings {

namespace {
constexpr std::size_t kSwitchLength = 2;
constexpr std::size_t kSwitchAndSeparatorLength = 3;
}  // namespace

platform::NativeHandle HostHandle(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) {
    return 0;
  }
  const std::string& switchArgument = arguments[1];
  if (switchArgument.size() == kSwitchLength) {
    return arguments.size() > 2 ? TextToInt(arguments[2]) : 0;
  }
  if (switchArgument.size() < kSwitchAndSeparatorLength) {
    return 0;
  }
  // The third character is skipped whatever it is; a switch of exactly three characters passes on
  // empty text.
  return TextToInt(std::string_view(switchArgument).substr(kSwitchAndSeparatorLength));
}

}  // namespace settings
