/*
 * Checks the desktop entry that starts the idle watcher at login, from where it lives to how it is
 * removed. The pure functions are tested on plain values: the path from an environment lookup, the
 * quoting of a program path, the full text, and which paths an entry can hold. The file functions
 * run in temporary folders, where an entry is written, read back as a WatcherRequest, replaced and
 * deleted. Text made by AutostartEntryText is fed to ReadAutostartEntry, so writer and reader must
 * change together.
 */
#include "settings/autostart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/common/temp_directory.h"

namespace settings {
namespace {

// Stands in for the process environment, so no test depends on the variables of the machine it
// runs on. The lambda keeps its own copy of the map and so stays valid after the argument is gone;
// a name not in the map reads as unset.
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
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules require, and the path
  // falls back to .config under HOME. Using "rel" would make the place depend on the current
  // directory.
  EXPECT_EQ(AutostartEntryPath(Environment({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
            "/h/.config/autostart/glimmerfall.desktop");
  EXPECT_EQ(AutostartEntryPath(Environment({})), "");
}

TEST(AutostartEntry, ExecArgumentsAreQuotedAndEscapedTwice) {
  // Two layers of escaping add up here. Quoting puts a backslash before a double quote, dollar,
  // backtick or backslash, then the entry's string rules double each backslash. So a dollar ends
  // up behind two backslashes, and one backslash becomes two and then four. A percent sign is
  // doubled instead, because a single one starts a field code in Exec.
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
TEST(AutostartEntry, ListedRunsTheWatcherAndIsSkippedOnceTheProgramIsGone) {
  // The same path shows both forms. TryExec is a plain string value, so its backslash is doubled
  // once and the space needs no quotes; Exec is split into arguments, so it is quoted and the
  // backslash comes out as four.
  EXPECT_EQ(AutostartEntryText("/opt/glimmer fall/glimmer\\fall", {"10", false}),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Glimmerfall screen saver\n"
            "Comment=Starts the Glimmerfall screen saver after 10 idle minutes\n"
            "TryExec=/opt/glimmer fall/glimmer\\\\fall\n"
            "Exec=\"/opt/glimmer fall/glimmer\\\\\\\\fall\" -idle 10\n"
            "Icon=glimmerfall\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
  const std::string locking = AutostartEntryText("/usr/bin/glimmerfall", {"5", true});
  // The newlines on both sides of the search text make it match a whole line, so an extra option
  // or a missing -lock would fail.
  EXPECT_NE(locking.find("\nExec=/usr/bin/glimmerfall -idle 5 -lock\n"), std::string::npos);
  EXPECT_NE(locking.find("\nComment=Starts the Glimmerfall screen saver after 5 idle minutes, "
                         "and locks the screen when it ends\n"),
            std::string::npos);
}

TEST(AutostartEntry, PathsWithControlCharactersDoNotFit) {
  // Spaces, quotes and backslashes are accepted because escaping can carry them. A line break
  // cannot be kept inside one line of the entry: in the first refused path, the text after it
  // would become an Exec line of its own.
  EXPECT_TRUE(FitsInAnEntry("/home/a b/\"$`%\\/glimmerfall"));
  EXPECT_TRUE(FitsInAnEntry("/home/\xc3\xa9t\xc3\xa9/glimmerfall"));  // UTF-8 is no control
  for (const char* path :
       {"/tmp/x\nExec=evil/glimmerfall", "/tmp/x\r/g", "/tmp/\t/g", "/tmp/\x7f/g"}) {
    EXPECT_FALSE(FitsInAnEntry(path)) << path;
  }
}

TEST(AutostartEntry, ReadBackAsWrittenUnlessTheUserSwitchedItOff) {
  TempDirectory home;
  const std::string path = home.Path("glimmerfall.desktop");
  EXPECT_FALSE(ReadAutostartEntry(path).has_value());  // none there
  // Plain texts in the table: MinGW's GCC takes a table of strings for strings left uninitialised.
  const struct {
    const char* minutes;
    // The last two rows take out the enabled line and put another key in its place, so each tests
    // one way a desktop switches an entry off.
    bool lock;
    const char* appended;
    bool on;
  } cases[] = {
      {"10", false, "", true},
      {"0.05", true, "", true},
      {"7", true, "Hidden=true\n", false},
      {"7", false, "X-GNOME-Autostart-enabled=false\n", false},
  };
  for (const auto& c : cases) {
    const WatcherRequest written{c.minutes, c.lock};
    SCOPED_TRACE(written.minutes + c.appended);
    // A program path that itself reads like our options must not be taken for them.
    std::string text = AutostartEntryText("/opt/x -idle 99 -lock/glimmerfall", written);
    // The key is replaced, not added at the end, so the entry never holds it twice with different
    // values. The first two rows leave the text just as AutostartEntryText made it.
    if (*c.appended != '\0') {
      const std::string enabled = "X-GNOME-Autostart-enabled=true\n";
      text.replace(text.find(enabled), enabled.size(), c.appended);
    }
    WriteBytes(path, text);
    const std::optional<WatcherRequest> read = ReadAutostartEntry(path);
    ASSERT_EQ(read.has_value(), c.on);
    if (read) {
      // Minutes are compared as text: "0.05" must come back with the same characters, not as a
      // number formatted anew.
      EXPECT_EQ(read->minutes, written.minutes);
      EXPECT_EQ(read->lock, written.lock);
    }
  }
  // A well-formed entry that runs another program holds no watcher request, so it reads the same
  // as a missing file.
  WriteBytes(path, "[Desktop Entry]\nExec=/usr/bin/something-else\n");
  EXPECT_FALSE(ReadAutostartEntry(path).has_value());
}

TEST(AutostartEntry, WrittenWholeIntoAFolderItCreatesAndRemovedAgain) {
  TempDirectory home;
  const std::string path = home.Path("config/autostart/glimmerfall.desktop");
  // Neither config nor autostart exists yet, so the first write has to create both levels. The
  // second one replaces an existing file, and its text must not be mixed with the first.
  ASSERT_TRUE(WriteAutostartEntry(path, "first\n"));
  ASSERT_TRUE(WriteAutostartEntry(path, "second\n"));
  EXPECT_EQ(ReadBytes(path), "second\n");
  int files = 0;
  // Counting the names in the folder shows that no helper file stays behind after two writes.
  for (const auto& entry : std::filesystem::directory_iterator(home.Path("config/autostart"))) {
    EXPECT_EQ(entry.path().filename(), "glimmerfall.desktop");
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(RemoveAutostartEntry(path));
  EXPECT_FALSE(std::filesystem::exists(path));
  // Removing is judged by the end state: an entry that is already absent counts as success, so
  // switching off twice is no error.
  EXPECT_TRUE(RemoveAutostartEntry(path));  // nothing left to remove
}

TEST(AutostartEntry, AnEntryThatCannotBeReplacedIsLeftAsItWas) {
  TempDirectory home;
  const std::string path = home.Path("glimmerfall.desktop");
  std::filesystem::create_directory(path);  // a folder where the entry belongs
  // A file cannot take the place of a folder, so the write has to report failure and must not
  // clear the folder away to make room.
  EXPECT_FALSE(WriteAutostartEntry(path, "entry\n"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace settings
