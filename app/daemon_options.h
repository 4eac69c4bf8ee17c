#pragma once
// The command line of the X11 saver daemon (XScreenSaver), accepted beside the Windows switches:
// "-root" draws into the window named by $XSCREENSAVER_WINDOW, else the root window; "-window-id
// ID" (decimal or 0x hex) into that window, for the daemon's settings preview. "-count N" and
// "-size S" override the settings file for the run; "-size-percent P" is the size in whole
// percents (7 to 200), for the hosts that keep only whole numbers of the daemon description. The
// count and the size are brought into the dialog's ranges (1 to 200 gifts, sizes 1/15 to 2). Each
// may also be written with two dashes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"
#include "settings/settings_paths.h"

namespace glimmerfall {

struct DaemonOptions {
  // The window to draw into; none: the root window.
  std::optional<platform::NativeHandle> window;
  // Where that window came from, for the user: "-window-id '0x2a'", "XSCREENSAVER_WINDOW ''".
  std::string windowGiven;
  std::optional<int32_t> count;
  std::optional<float> size;
};

// None when the arguments (element 0 the program's path) hold neither -root nor -window-id before
// the first Windows switch ("/s -root" is the full-screen run). A missing value reads as empty
// text: -window-id without one names window 0, which is no window. Linux only: the program reads
// these options on no other system.
std::optional<DaemonOptions> ParseDaemonOptions(const std::vector<std::string>& arguments,
                                                const settings::EnvironmentLookup& environment);

// The session commands of Linux, under the same rule (before any Windows switch): "-idle MINUTES"
// runs the idle watcher; "-autostart MINUTES" adds it to the user's logins and starts it now;
// "-autostart off" takes it out again and ends the running watcher. "-lock" right after the
// minutes asks the watcher to lock the session when input ends a run.
struct SessionCommand {
  enum class Kind { kIdle, kAutostart, kAutostartOff };
  Kind kind;
  // As given; MinutesFromText says whether it is a delay.
  std::string minutes;
  bool lock = false;
};
std::optional<SessionCommand> ParseSessionCommand(const std::vector<std::string>& arguments);

// A positive decimal number of minutes ("10", "0.05"): digits with at most one point, no sign or
// exponent. None for any other text, zero included.
std::optional<double> MinutesFromText(const std::string& text);

// The shortest delay the watcher takes: one second. A shorter one would start the run again at once
// whenever input ends it.
constexpr double kShortestDelayMinutes = 1.0 / 60.0;

// A window id as the daemon writes it: "0x" or "0X" and hex digits, else decimal, both as far as
// the digits go and wrapping at 32 bits.
platform::NativeHandle WindowIdFromText(const std::string& text);

}  // namespace glimmerfall
