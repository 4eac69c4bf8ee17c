#include "app/daemon_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/switch_key.h"
#include "settings/dialog_values.h"
#include "settings/text_conversion.h"

namespace glimmerfall {

platform::NativeHandle WindowIdFromText(const std::string& text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // TextToInt reads hex after '$'.
    return settings::TextToInt("$" + text.substr(2));
  }
  return settings::TextToInt(text);
}

namespace {

// The smallest and largest sizes the dialog's slider offers (1/15 and 2), as whole percents.
constexpr int32_t kLowestSizePercent = 7;
constexpr int32_t kHighestSizePercent = 200;

float SizeFromPercent(const std::string& text) {
  const int32_t percent =
      std::clamp(settings::TextToInt(text), kLowestSizePercent, kHighestSizePercent);
  return static_cast<float>(percent) / 100.0f;
}

// The daemon passes its options with one dash or with two: it turns a command's trailing "-root"
// into "--root".
std::string WithOneDash(const std::string& option) {
  return option.rfind("--", 0) == 0 ? option.substr(1) : option;
}

}  // namespace

std::optional<DaemonOptions> ParseDaemonOptions(const std::vector<std::string>& arguments,
                                                const settings::EnvironmentLookup& environment) {
  DaemonOptions options;
  bool daemon = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string option = WithOneDash(arguments[i]);
    const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    if (option == "-root") {
      daemon = true;
      if (const std::optional<std::string> named = environment("XSCREENSAVER_WINDOW")) {
        options.window = WindowIdFromText(*named);
        options.windowGiven = "XSCREENSAVER_WINDOW '" + *named + "'";
      }
    } else if (option == "-window-id") {
      daemon = true;
      options.window = WindowIdFromText(value);
      options.windowGiven = "the handle '" + value + "' given to -window-id";
      ++i;
    } else if (option == "-count") {
      options.count = settings::TextToInt(value);
      ++i;
    } else if (option == "-size") {
      options.size = settings::TextToFloat(value);
      ++i;
    } else if (option == "-size-percent") {
      options.size = SizeFromPercent(value);
      ++i;
    } else if (IsWindowsSwitch(arguments[i])) {
      break;
    }
  }
  if (!daemon) {
    return std::nullopt;
  }
  // What the dialog could set: a size of 1e30 would cost a whole core, a count of millions the
  // memory.
  if (options.count) {
    options.count = settings::CountInDialogRange(*options.count);
  }
  if (options.size) {
    options.size = settings::SizeInDialogRange(*options.size);
  }
  return options;
}

std::optional<SessionCommand> ParseSessionCommand(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string option = WithOneDash(arguments[i]);
    const std::string value = i + 1 < arguments.size() ? arguments[i + 1] : std::string();
    if (option == "-count" || option == "-size" || option == "-size-percent" ||
        option == "-window-id") {
      ++i;  // the daemon's options and their values read as no Windows switch here either
      continue;
    }
    const bool lock = i + 2 < arguments.size() && WithOneDash(arguments[i + 2]) == "-lock";
    if (option == "-idle") {
      return SessionCommand{SessionCommand::Kind::kIdle, value, lock};
    }
    if (option == "-autostart") {
      return SessionCommand{
          value == "off" ? SessionCommand::Kind::kAutostartOff : SessionCommand::Kind::kAutostart,
          value, lock};
    }
    if (IsWindowsSwitch(arguments[i])) {
      break;
    }
  }
  return std::nullopt;
}

std::optional<double> MinutesFromText(const std::string& text) {
  int digits = 0;
  int points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  // Rejects empty text, "." and "1.2.3", but lets "5." and ".5" through.
  if (digits == 0 || points > 1) {
    return std::nullopt;
  }
  // The program never sets a locale, so the point is the decimal separator here.
  const double minutes = std::strtod(text.c_str(), nullptr);
  // "0.0" passes the character check and fails here, as does a run of digits so long that strtod
  // overflows to infinity.
  if (!(minutes > 0) || !std::isfinite(minutes)) {
    return std::nullopt;
  }
  return minutes;
}

}  // namespace glimmerfall
