#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace glimmerfall {
namespace {

struct Answered {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// The arguments in rest start after the program's path, which is put in front here so that the
// first of them lands at element 1.
Answered Answer(std::vector<std::string> rest) {
  std::vector<std::string> arguments{"/usr/bin/glimmerfall"};
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  std::ostringstream out;
  std::ostringstream err;
  const std::optional<int> status = AnswerCommandLine(arguments, out, err);
  return {status, out.str(), err.str()};
}

TEST(CommandLine, HelpListsEverySwitchAndOptionOnALineOfItsOwn) {
  for (const char* help : {"--help", "-h", "-help", "--h"}) {
    SCOPED_TRACE(help);
    const Answered answered = Answer({help});
    EXPECT_EQ(answered.status, 0);
    EXPECT_EQ(answered.err, "");
    EXPECT_EQ(answered.out.rfind("Usage: glimmerfall ", 0), 0u) << answered.out;
    for (const char* line : {"\n  /s ", "\n  /c [HANDLE] ", "\n  /p HANDLE ", "\n  -root ",
                             "\n  -window-id ID ", "\n  -count N ", "\n  -size S ",
                             "\n  -idle MINUTES ", "\n  -lock ", "\n  -size-percent P ",
                             "\n  -autostart MINUTES|off ", "\n  -h, --help ", "\n  --version "}) {
      EXPECT_NE(answered.out.find(line), std::string::npos) << "no line for" << line;
    }
  }
}

TEST(CommandLine, VersionPrintsTheProjectVersion) {
  const Answered answered = Answer({"--version"});
  EXPECT_EQ(answered.status, 0);
  EXPECT_EQ(answered.out, std::string("Glimmerfall ") + GLIMMERFALL_TEST_VERSION + "\n");
}

// Before any switch, an option, switch or word of none of the program's is a mistake the user
// should hear of, and so are the daemon's overrides without its window, which would otherwise be
// dropped in silence: one line each, and one status for them all.
TEST(CommandLine, EveryMistakeGetsOneLineAndStatusOne) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"-rot"}, "unknown option '-rot'; see 'glimmerfall --help'"},
      {{"--frobnicate"}, "unknown option '--frobnicate'; see 'glimmerfall --help'"},
      {{"-root", "--frobnicate"}, "unknown option '--frobnicate'; see 'glimmerfall --help'"},
      {{"-count", "7", "-x"}, "unknown option '-x'; see 'glimmerfall --help'"},
      {{"--"}, "unknown option '--'; see 'glimmerfall --help'"},
      {{"/x"}, "unknown switch '/x'; see 'glimmerfall --help'"},
      {{"/"}, "unknown argument '/'; see 'glimmerfall --help'"},
      {{"help"}, "unknown argument 'help'; see 'glimmerfall --help'"},
      {{"foo", "/s"}, "unknown argument 'foo'; see 'glimmerfall --help'"},
      {{"s"}, "unknown argument 's'; see 'glimmerfall --help'"},
      {{""}, "unknown argument ''; see 'glimmerfall --help'"},
      {{"-"}, "unknown argument '-'; see 'glimmerfall --help'"},
      {{"-root", "extra"}, "unknown argument 'extra'; see 'glimmerfall --help'"},
      {{"-count", "5"},
       "-count applies to -root and -window-id only (the settings dialog sets the stored value)"},
      {{"--size", "0.7", "-count", "5", "/s"},
       "-size applies to -root and -window-id only (the settings dialog sets the stored value)"},
      {{"-size-percent", "70"},
       "-size-percent applies to -root and -window-id only (the settings dialog sets the stored "
       "value)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const Answered answered = Answer(c.arguments);
    EXPECT_EQ(answered.status, 1);
    EXPECT_EQ(answered.out, "");
    EXPECT_EQ(answered.err, std::string("glimmerfall: ") + c.message + "\n");
  }
}

// The switches and the daemon's options go on to the modes, and so do the arguments after a
// switch, which are the switch's own; so does an option's value, even one that looks like an
// option.
TEST(CommandLine, TheProgramsOwnArgumentsGoOnToTheModes) {
  const std::vector<std::string> cases[] = {
      {},
      {"/s"},
      {"-S"},
      {"-screen"},
      {"/c:1234"},
      {"-c", "1234"},
      {"/p", "77", "--frobnicate"},
      {"/a"},
      {"-A"},
      {"-root"},
      {"--root", "--count", "7", "--size", "0.75"},
      {"-root", "-size-percent", "50"},
      {"-idle", "10", "-lock"},
      {"-window-id", "0x2a00007"},
      {"-count", "-5", "-root"},
      {"/s", "--help"},
      {"/s", "foo"},
      {"/p", "notanumber"},
      {"-window-id", "7", "-count", "3"},
      {"-size", "0.7", "--root"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments.front());
    const Answered answered = Answer(arguments);
    EXPECT_EQ(answered.status, std::nullopt);
    EXPECT_EQ(answered.out + answered.err, "");
  }
}

}  // namespace
}  // namespace glimmerfall
