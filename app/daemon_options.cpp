#include "app/daemon_options.h"

#include "settings/text_conversion.h"

namespace glimmerfall {

platform::NativeHandle WindowIdFromText(const std::string& text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // TextToInt reads hex after '$'.
    return settings::TextToInt("$" + text.substr(2));
  }
  return settings::TextToInt(text);
}

std::optional<DaemonOptions> ParseDaemonOptions(const std::vector<std::string>& arguments,
                                                const settings::EnvironmentLookup& environment) {
  DaemonOptions options;
  bool daemon = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    if (option == "-root") {
      daemon = true;
      if (const std::optional<std::string> named = environment("XSCREENSAVER_WINDOW")) {
        options.window = WindowIdFromText(*named);
      }
    } else if (option == "-window-id") {
      daemon = true;
      options.window = WindowIdFromText(value);
      ++i;
    } else if (option == "-count") {
      options.count = settings::TextToInt(value);
      ++i;
    } else if (option == "-size") {
      options.size = settings::TextToFloat(value);
      ++i;
    }
  }
  if (!daemon) {
    return std::nullopt;
  }
  return options;
}

}  // namespace glimmerfall
