/*
 * Checks how the program reads its command line: as the options of a screen saver daemon, as an
 * idle or autostart command, or as neither. The tests run argument lists, program name first,
 * through ParseDaemonOptions or ParseSessionCommand, where an empty optional means that the line
 * is not of that kind. Environment variables reach the daemon parser through a lookup function, so
 * each case supplies its own from a map. Minutes stay text in a parsed session command, and
 * MinutesFromText is tested separately for turning such text into a number.
 */
#include "app/daemon_options.h"

#include <gtest/gtest.h>

#include <map>

namespace glimmerfall {
namespace {

// The map is captured by value because the returned function outlives this parameter. A name that
// is absent gives nullopt, which differs from a variable set to an empty string.
settings::EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

// The first two rows name the same window, since 0x2A00007 is 44040199. 0xffffffff is accepted
// with all 32 bits and compares equal to the handle made from -1.
TEST(DaemonOptions, NamesTheWindowFromTheOptionOrTheDaemonsVariable) {
  const struct {
    std::vector<std::string> arguments;
    std::map<std::string, std::string> environment;
    // Unset stands for -root with no variable; -window-id with its value missing gives 0 instead,
    // so the two cases stay distinguishable.
    std::optional<platform::NativeHandle> window;
  } cases[] = {
      {{"glimmerfall", "-root"}, {{"XSCREENSAVER_WINDOW", "0x2A00007"}}, 0x2a00007},
      {{"glimmerfall", "-root"}, {{"XSCREENSAVER_WINDOW", "44040199"}}, 44040199},
      {{"glimmerfall", "-root"}, {}, std::nullopt},
      {{"glimmerfall", "-window-id", "0x1f"}, {}, 31},
      {{"glimmerfall", "-window-id", "0X1F"}, {}, 31},
      {{"glimmerfall", "-window-id", "1234"}, {}, 1234},
      {{"glimmerfall", "-window-id", "0xffffffff"}, {}, -1},
      {{"glimmerfall", "-count", "5", "-window-id", "77"}, {}, 77},
      {{"glimmerfall", "-window-id"}, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const std::optional<DaemonOptions> options =
        ParseDaemonOptions(c.arguments, Environment(c.environment));
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->window, c.window);
  }
}

// The options are read on both sides of -root. 1.25 has an exact binary form, so the float can be
// compared for equality.
TEST(DaemonOptions, CountAndSizeOverrideOnlyWhenGiven) {
  const auto options = ParseDaemonOptions({"glimmerfall", "-count", "12", "-root", "-size", "1.25"},
                                          Environment({}));
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->count, 12);
  EXPECT_EQ(options->size, 1.25f);
  const auto plain = ParseDaemonOptions({"glimmerfall", "-root"}, Environment({}));
  ASSERT_TRUE(plain.has_value());
  // Left unset rather than zero, so that a caller can tell "not given" from a given value.
  EXPECT_FALSE(plain->count.has_value());
  EXPECT_FALSE(plain->size.has_value());
}

// Neither -count alone nor a longer word such as -rooted makes a daemon line. A Windows switch
// standing before -root or -window-id also rules it out, whether written with a slash, a dash, a
// capital or an attached value as in /p:12.
TEST(DaemonOptions, WindowsSwitchesAreNotTheDaemons) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"glimmerfall", "/s"},
           {"glimmerfall", "/p", "1234"},
           {"glimmerfall", "-count", "5"},
           {"glimmerfall", "-rooted"},
           {"glimmerfall"},
           {"glimmerfall", "/s", "-root"},
           {"glimmerfall", "-S", "--root"},
           {"glimmerfall", "/c", "-window-id", "5"},
           {"glimmerfall", "/a", "-root"},
           {"glimmerfall", "-count", "5", "/p:12", "-root"},
       }) {
    EXPECT_FALSE(ParseDaemonOptions(arguments, Environment({})).has_value()) << arguments.back();
  }
}

TEST(SessionCommand, IdleAndAutostartBeforeAnyWindowsSwitch) {
  using Kind = SessionCommand::Kind;
  const struct {
    std::vector<std::string> arguments;
    std::optional<Kind> kind;
    // Kept as typed: "off" stays, a missing word gives an empty string, and "-idle -lock" takes
    // "-lock" as the minutes, leaving lock false.
    std::string minutes;
    bool lock = false;
  } cases[] = {
      {{"glimmerfall", "-idle", "10"}, Kind::kIdle, "10"},
      {{"glimmerfall", "--idle", "0.05"}, Kind::kIdle, "0.05"},
      {{"glimmerfall", "-autostart", "10"}, Kind::kAutostart, "10"},
      {{"glimmerfall", "-autostart", "off"}, Kind::kAutostartOff, "off"},
      {{"glimmerfall", "-idle"}, Kind::kIdle, ""},
      {{"glimmerfall", "-idle", "10", "-lock"}, Kind::kIdle, "10", true},
      {{"glimmerfall", "--idle", "10", "--lock"}, Kind::kIdle, "10", true},
      {{"glimmerfall", "-idle", "-lock"}, Kind::kIdle, "-lock"},
      // Before -idle it is the preview switch -l, as every other word starting so.
      {{"glimmerfall", "-lock", "-idle", "10"}, std::nullopt, ""},
      {{"glimmerfall", "-count", "5", "-idle", "3"}, Kind::kIdle, "3"},
      {{"glimmerfall", "/s", "-idle", "10"}, std::nullopt, ""},
      {{"glimmerfall", "-p", "12", "-autostart", "off"}, std::nullopt, ""},
      {{"glimmerfall", "-idler", "10"}, std::nullopt, ""},
      {{"glimmerfall", "-root"}, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[1]);
    const std::optional<SessionCommand> command = ParseSessionCommand(c.arguments);
    // Stops here on a mismatch, so the kind dereferenced below is known to be set.
    ASSERT_EQ(command.has_value(), c.kind.has_value());
    if (command) {
      EXPECT_EQ(command->kind, *c.kind);
      EXPECT_EQ(command->minutes, c.minutes);
      EXPECT_EQ(command->lock, c.lock);
    }
  }
}

// At least one digit, at most one point and a value above zero are needed, so ".5" and "7." pass
// but "." and "0.0" do not. Signs, spaces, exponents and "nan", which strtod would take, are
// refused.
TEST(SessionCommand, MinutesArePositiveDecimals) {
  const struct {
    const char* text;
    std::optional<double> minutes;
  } cases[] = {
      {"10", 10.0},          {"0.05", 0.05},        {".5", 0.5},           {"7.", 7.0},
      {"0", std::nullopt},   {"0.0", std::nullopt}, {"", std::nullopt},    {".", std::nullopt},
      {"-1", std::nullopt},  {"+1", std::nullopt},  {"1e3", std::nullopt}, {"1.2.3", std::nullopt},
      {"ten", std::nullopt}, {" 5", std::nullopt},  {"off", std::nullopt}, {"nan", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinutesFromText(c.text), c.minutes) << c.text;
  }
}

}  // namespace
}  // namespace glimmerfall
