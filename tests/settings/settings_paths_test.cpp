/*
 * Checks how the places for the settings are worked out from the executable's path and the
 * environment. The functions are tested mostly on plain strings and a made-up environment, so both
 * the POSIX and the Windows rules run on any platform. The closing test reads the real process
 * environment.
 */
#include "settings/settings_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace settings {
namespace {

// Backslashes count as slashes and come out as forward ones. A drive root keeps its slash, as in
// "C:/", while the POSIX root becomes an empty text. A bare name has no slash to cut at and gives
// ".".
TEST(ApplicationDirectory, CutsAtTheLastSlash) {
  const struct {
    const char* executable;
    const char* directory;
  } cases[] = {
      {"C:\\WINDOWS\\system32\\x.scr", "C:/WINDOWS/system32"},
      {"C:\\x.scr", "C:/"},
      {"C:/Program Files/Glimmerfall/x.scr", "C:/Program Files/Glimmerfall"},
      {"/usr/bin/glimmerfall", "/usr/bin"},
      {"/glimmerfall", ""},
      {"glimmerfall", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationDirectory(c.executable), c.directory) << c.executable;
  }
}

// A slash is added whatever the folder ends with, so "C:/" gives a double one. The empty text that
// stands for the POSIX root thereby gives a correct path in the root folder.
TEST(SettingsPath, NamesTheFileWithForwardSlashes) {
  EXPECT_EQ(SettingsPath("C:/WINDOWS/system32"), "C:/WINDOWS/system32/Glimmerfall_saver.cfg");
  EXPECT_EQ(SettingsPath("C:/"), "C://Glimmerfall_saver.cfg");
  EXPECT_EQ(SettingsPath("C:\\Users\\me\\AppData\\Roaming\\Glimmerfall"),
            "C:/Users/me/AppData/Roaming/Glimmerfall/Glimmerfall_saver.cfg");
  EXPECT_EQ(SettingsPath("/usr/bin"), "/usr/bin/Glimmerfall_saver.cfg");
  EXPECT_EQ(SettingsPath(""), "/Glimmerfall_saver.cfg");
}

// Captures the map by value, so the returned lookup can outlive the argument.
EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

// XDG_CONFIG_HOME counts only when it is an absolute path; empty or relative, it gives way to
// HOME. HOME must be absolute too, and when neither will do the result is empty, meaning no
// per-user folder.
TEST(UserSettingsDirectory, FollowsTheXdgRuleOnPosix) {
  const struct {
    std::map<std::string, std::string> environment;
    const char* directory;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/me"}}, "/cfg/glimmerfall"},
      {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/me"}}, "/home/me/.config/glimmerfall"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.config/glimmerfall"},
      {{{"HOME", "/home/me"}}, "/home/me/.config/glimmerfall"},
      {{{"HOME", "relative"}}, ""},
      {{{"HOME", ""}}, ""},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PosixUserSettingsDirectory(FakeEnvironment(c.environment)), c.directory);
  }
}

// The result keeps its backslashes; SettingsPath turns them round later. An empty APPDATA is
// treated like a missing one, and HOME is no substitute.
TEST(UserSettingsDirectory, UsesAppDataOnWindows) {
  EXPECT_EQ(WindowsUserSettingsDirectory(
                FakeEnvironment({{"APPDATA", "C:\\Users\\me\\AppData\\Roaming"}})),
            "C:\\Users\\me\\AppData\\Roaming\\Glimmerfall");
  EXPECT_EQ(WindowsUserSettingsDirectory(FakeEnvironment({{"APPDATA", ""}})), "");
  EXPECT_EQ(WindowsUserSettingsDirectory(FakeEnvironment({{"HOME", "/home/me"}})), "");
}

TEST(ProgramSettingsLocation, APackagedProgramLeavesItsOwnFolderAlone) {
  // Both variables are set, so a per-user folder is found whichever platform's rule applies.
  const EnvironmentLookup environment =
      FakeEnvironment({{"XDG_CONFIG_HOME", "/cfg"}, {"APPDATA", "C:\\Users\\me"}});
  const std::string userDirectory = UserSettingsDirectory(environment);
  ASSERT_FALSE(userDirectory.empty());

  // The last argument says whether the program is packaged, and besideExecutable comes out as its
  // opposite. The per-user folder is the same either way.
  const SettingsLocation development =
      ProgramSettingsLocation("/opt/gf/glimmerfall", environment, false);
  EXPECT_EQ(development.appDirectory, "/opt/gf");
  EXPECT_EQ(development.userDirectory, userDirectory);
  EXPECT_TRUE(development.besideExecutable);

  const SettingsLocation packaged =
      ProgramSettingsLocation("/usr/bin/glimmerfall", environment, true);
  EXPECT_EQ(packaged.userDirectory, userDirectory);
  EXPECT_FALSE(packaged.besideExecutable);
}

TEST(UserSettingsDirectory, ReadsTheProcessEnvironment) {
  // A missing variable must give no value at all rather than an empty text.
  EXPECT_FALSE(ProcessEnvironment("GLIMMERFALL_SURELY_UNSET_VARIABLE").has_value());
  EXPECT_EQ(ProcessEnvironment("PATH"), std::optional<std::string>(std::getenv("PATH")));
}

}  // namespace
}  // namespace settings
