#include "app/command_line.h"

#include <algorithm>
#include <iomanip>
#include <iterator>
#include <string_view>

#include "app/switch_key.h"

namespace glimmerfall {

namespace {

// kRun settles nothing: the scan goes on behind the option.
enum class Answer { kRun, kUsage, kVersion };

// Every command line the program refuses ends with this status, whatever the mistake.
constexpr int kMistake = 1;

// One line of the usage text each. names: the spellings, comma-separated; value: the placeholder of
// the argument that follows the option, if it takes one.
struct OptionLine {
  const char* names;
  const char* value;
  const char* meaning;
  Answer answer = Answer::kRun;
};

// Printed only, never matched: IsWindowsSwitch decides what counts as a switch.
constexpr OptionLine kSwitches[] = {
    {"/s", nullptr, "run full screen"},
    {"/c", "[HANDLE]",
     "open the settings dialog, centred on window HANDLE (also with no arguments)"},
    {"/p", "HANDLE", "show the preview inside window HANDLE"},
};

constexpr OptionLine kOptions[] = {
    {"-root", nullptr, "draw into $XSCREENSAVER_WINDOW, else the whole screen"},
    {"-window-id", "ID", "draw into window ID (decimal or 0x hex)"},
    {"-count", "N", "draw N gifts in this run instead of the stored count"},
    {"-size", "S", "draw gifts of size S in this run instead of the stored size"},
    {"-size-percent", "P", "the same in whole percents (7 to 200; 50 is size 0.5)"},
    {"-idle", "MINUTES", "watch the session and run full screen after MINUTES without input"},
    {"-autostart", "MINUTES|off", "start that watcher at every login and now, or stop both"},
    {"-lock", nullptr, "after -idle or -autostart MINUTES: lock the session when input ends a run"},
    {"-h, --help", nullptr, "print this text and exit", Answer::kUsage},
    {"--version", nullptr, "print the version and exit", Answer::kVersion},
};

std::string_view WithOneDash(std::string_view option) {
  return option.substr(0, 2) == "--" ? option.substr(1) : option;
}

bool Names(const OptionLine& line, std::string_view argument) {
  std::string_view names = line.names;
  while (!names.empty()) {
    const std::size_t comma = names.find(',');
    std::string_view name = names.substr(0, comma);
    names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    // "-h, --help" yields "-h", then " --help" with a blank to drop. For a name of blanks alone
    // the search gives npos, which min caps at the length.
    name.remove_prefix(std::min(name.find_first_not_of(' '), name.size()));
    if (WithOneDash(name) == WithOneDash(argument)) {
      return true;
    }
  }
  return false;
}

void PrintLines(std::ostream& out, const char* heading, const OptionLine* begin,
                const OptionLine* end) {
  out << heading << '\n';
  for (const OptionLine* line = begin; line != end; ++line) {
    // "-autostart MINUTES|off" fills the 22 columns exactly; a longer entry would not be cut but
    // would push its meaning out of line.
    const std::string option =
        std::string(line->names) + (line->value ? std::string(" ") + line->value : "");
    out << "  " << std::left << std::setw(22) << option << ' ' << line->meaning << '\n';
  }
}

void PrintUsage(std::ostream& out, const std::string& program) {
  out << "Usage: " << program << " [SWITCH [HANDLE]] [OPTION...]\n"
      << "Gift boxes drifting over a photograph of a decorated fir tree.\n\n";
  PrintLines(out, "Switches (also written with - for /, in either case):", std::begin(kSwitches),
             std::end(kSwitches));
  out << '\n';
  PrintLines(out, "Options (also written with --):", std::begin(kOptions), std::end(kOptions));
}

// The daemon's overrides of the stored settings: they belong to its window, and without one they
// would be dropped without a word.
bool IsDaemonOverride(const OptionLine& line) {
  return Names(line, "-count") || Names(line, "-size") || Names(line, "-size-percent");
}

bool IsDaemonWindow(const OptionLine& line) {
  return Names(line, "-root") || Names(line, "-window-id");
}

// What an argument that is none of the program's looks like it meant to be, for its message.
const char* KindOf(const std::string& argument) {
  if (argument.size() > 1 && argument[0] == '-') {
    return "option";
  }
  return argument.size() > 1 && argument[0] == '/' ? "switch" : "argument";
}

}  // namespace

std::string ProgramName(const std::vector<std::string>& arguments) {
  const std::string path = arguments.empty() ? std::string() : arguments[0];
  // Without a slash, npos + 1 wraps to 0 and the whole text is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name.empty() ? "glimmerfall" : name;
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err) {
  const std::string program = ProgramName(arguments);
  const OptionLine* override = nullptr;
  bool daemonWindow = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const OptionLine* line = std::find_if(std::begin(kOptions), std::end(kOptions),
                                          [&](const OptionLine& o) { return Names(o, argument); });
    if (line == std::end(kOptions)) {
      if (IsWindowsSwitch(argument)) {
        break;
      }
      // Before any switch only options and their values belong; anything else is a mistyped
      // option or switch or a guess ("help"), and doing nothing would look like success.
      err << program << ": unknown " << KindOf(argument) << " '" << argument << "'; see '"
          << program << " --help'\n";
      return kMistake;
    }
    switch (line->answer) {
      case Answer::kUsage:
        PrintUsage(out, program);
        return 0;
      case Answer::kVersion:
        out << "Glimmerfall " << GLIMMERFALL_VERSION << '\n';
        return 0;
      case Answer::kRun:
        override = IsDaemonOverride(*line) && override == nullptr ? line : override;
        daemonWindow = daemonWindow || IsDaemonWindow(*line);
        i += line->value != nullptr ? 1 : 0;
        break;
    }
  }
  if (override != nullptr && !daemonWindow) {
    err << program << ": " << override->names
        << " applies to -root and -window-id only (the settings dialog sets the stored value)\n";
    return kMistake;
  }
  return std::nullopt;
}

}  // namespace glimmerfall
