// Feeds arbitrary command lines and daemon environments to everything that reads them before a
// mode starts: the answers of --help and the like, the mode switch and the host handle, the X11
// saver daemon's options with $XSCREENSAVER_WINDOW, and the watcher's -idle and -autostart. Checks
// what the program relies on: the answer is one of its exit statuses, a count and a size keep to
// the dialog's ranges, a delay is a positive number read from digits and one point, and the
// backend chosen for the command line agrees with the daemon options.
//
// Input: the first byte says whether $XSCREENSAVER_WINDOW is set (odd: yes); the rest, split at
// NUL bytes, is its value followed by the arguments after the program's path.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/daemon_options.h"
#include "app/switch_key.h"
#include "app/window_use.h"
#include "settings/dialog_values.h"
#include "settings/host_handle.h"

namespace {

constexpr const char* kDaemonWindow = "XSCREENSAVER_WINDOW";
// More arguments only repeat what fewer show, and slow each run down.
constexpr std::size_t kMaxArguments = 32;

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

std::vector<std::string> SplitAtNul(const uint8_t* data, std::size_t size) {
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < size && parts.size() <= kMaxArguments + 1; ++i) {
    if (data[i] == '\0') {
      parts.emplace_back();
    } else {
      parts.back().push_back(static_cast<char>(data[i]));
    }
  }
  return parts;
}

// The delay grammar, spelled out apart from the parser: digits with at most one point among them.
bool LooksLikeMinutes(const std::string& text) {
  int digits = 0;
  int points = 0;
  for (const char c : text) {
    digits += c >= '0' && c <= '9';
    points += c == '.';
  }
  return digits > 0 && points <= 1 && digits + points == static_cast<int>(text.size());
}

void CheckAnswer(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = glimmerfall::AnswerCommandLine(arguments, out, err);
  if (!status) {
    Require(out.str().empty() && err.str().empty());
    return;
  }
  // 0 after the usage text or the version, 1 for every mistake: an unknown option, switch or word,
  // and the daemon's overrides without its window.
  Require(*status == 0 || *status == 1);
  const std::string said = *status == 0 ? out.str() : err.str();
  Require(!said.empty() && said.back() == '\n');
}

void CheckDaemonOptions(const std::vector<std::string>& arguments,
                        const std::optional<std::string>& daemonWindow) {
  const auto environment = [&daemonWindow](const std::string& name) {
    return name == kDaemonWindow ? daemonWindow : std::nullopt;
  };
  const std::optional<glimmerfall::DaemonOptions> options =
      glimmerfall::ParseDaemonOptions(arguments, environment);
  if (options && options->count) {
    Require(*options->count >= settings::kLowestCount &&
            *options->count <= settings::kHighestCount);
  }
  if (options && options->size) {
    Require(*options->size >= settings::SizeForSliderPosition(settings::kLowestSizePosition) &&
            *options->size <= settings::SizeForSliderPosition(settings::kHighestSizePosition));
  }
  // The backend is chosen from the process's own environment, so it gets the same value.
  if (daemonWindow) {
    setenv(kDaemonWindow, daemonWindow->c_str(), 1);
  } else {
    unsetenv(kDaemonWindow);
  }
  if (options) {
    Require(glimmerfall::WindowUseFor(arguments) == platform::WindowUse::kOtherProgramsWindows);
  }
}

void CheckSessionCommand(const std::vector<std::string>& arguments) {
  using Kind = glimmerfall::SessionCommand::Kind;
  if (const auto command = glimmerfall::ParseSessionCommand(arguments)) {
    Require((command->kind == Kind::kAutostartOff) == (command->minutes == "off"));
  }
  for (const std::string& argument : arguments) {
    const std::optional<double> minutes = glimmerfall::MinutesFromText(argument);
    Require(!minutes || (*minutes > 0 && std::isfinite(*minutes) && LooksLikeMinutes(argument)));
  }
}

void CheckSwitch(const std::vector<std::string>& arguments) {
  const std::string key = glimmerfall::SwitchKey(arguments.size() > 1 ? arguments[1] : "");
  Require(key.size() == 2);
  const glimmerfall::SaverMode mode = glimmerfall::ModeForKey(key);
  Require(mode == glimmerfall::SaverMode::kNone || key[0] == '/' || key[0] == '-');
  // A handle is whatever the text gives; reading it must be safe for any text.
  static_cast<void>(settings::HostHandle(arguments));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) {
    return 0;
  }
  std::vector<std::string> parts = SplitAtNul(data + 1, size - 1);
  const std::optional<std::string> daemonWindow =
      (data[0] & 1) != 0 ? std::optional<std::string>(parts.front()) : std::nullopt;
  std::vector<std::string> arguments{"glimmerfall"};
  arguments.insert(arguments.end(), parts.begin() + 1, parts.end());

  CheckAnswer(arguments);
  CheckDaemonOptions(arguments, daemonWindow);
  CheckSessionCommand(arguments);
  CheckSwitch(arguments);
  return 0;
}
