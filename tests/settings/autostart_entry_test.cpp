#include "settings/autostart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/common/temp_directory.h"

namespace settings {
namespace {

EnvironmentLookup Environment(std::map<std::string, std::string> variables) {
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) {
      return std::nullopt;
    }
    return found->second;
  };
}

TEST(AutostartEntry, LivesInTheUsersConfigHome) {
  EXPECT_EQ(AutostartEntryPath(Environment({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
            "/c/autostart/glimmerfall.desktop");
  EXPECT_EQ(AutostartEntryPath(Environment({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
            "/h/.config/autostart/glimmerfall.desktop");
  EXPECT_EQ(AutostartEntryPath(Environment({})), "");
}

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscapedTwice) {
  const struct {
    std::string argument;
    std::string exec;
  } cases[] = {
      {"/usr/bin/glimmerfall", "/usr/bin/glimmerfall"},
      {"/home/a b/glimmerfall", "\"/home/a b/glimmerfall\""},
      {"/x/$y", "\"/x/\\\\$y\""},
      {"/x/a\"b", "\"/x/a\\\\\"b\""},
      {"/x/a\\b", "\"/x/a\\\\\\\\b\""},
      {"/x/100%", "\"/x/100%%\""},
      {"/x/`id`", "\"/x/\\\\`id\\\\`\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopExecArgument(c.argument), c.exec) << c.argument;
  }
}

// The entry compared whole: a desktop reads every key of it (GNOME skips an entry whose
// X-GNOME-Autostart-enabled is false), so no line may change unseen.
TEST(AutostartEntry, RunsTheWatcherWithTheDelay) {
  const std::string expected =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Glimmerfall\n"
      "Comment=Starts the Glimmerfall screen saver after 10 idle minutes\n"
      "Exec=\"/opt/glimmer fall/glimmerfall\" -idle 10\n"
      "Icon=glimmerfall\n"
      "Terminal=false\n"
      "NoDisplay=true\n"
      "X-GNOME-Autostart-enabled=true\n";
  EXPECT_EQ(AutostartEntryText("/opt/glimmer fall/glimmerfall", "10"), expected);
}

TEST(AutostartEntry, WrittenWholeIntoAFolderItCreatesAndRemovedAgain) {
  TempDirectory home;
  const std::string path = home.Path("config/autostart/glimmerfall.desktop");
  ASSERT_TRUE(WriteAutostartEntry(path, "first\n"));
  ASSERT_TRUE(WriteAutostartEntry(path, "second\n"));
  EXPECT_EQ(ReadBytes(path), "second\n");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(home.Path("config/autostart"))) {
    EXPECT_EQ(entry.path().filename(), "glimmerfall.desktop");
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(RemoveAutostartEntry(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(RemoveAutostartEntry(path));  // nothing left to remove
}

TEST(AutostartEntry, AnEntryThatCannotBeReplacedIsLeftAsItWas) {
  TempDirectory home;
  const std::string path = home.Path("glimmerfall.desktop");
  std::filesystem::create_directory(path);  // a folder where the entry belongs
  EXPECT_FALSE(WriteAutostartEntry(path, "entry\n"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace settings
