// Where ReadCFG and WriteCFG go when the file beside the executable cannot be written. The app
// directory is made unusable by being a regular file; its settings file unreplaceable by being
// read-only, which binds only an ordinary user, so that write runs as one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>

#include "scene/scene.h"
#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "tests/common/temp_directory.h"
#include "tests/settings/ordinary_user.h"

namespace settings {
namespace {

// Gives each test an existing, empty application folder and a per-user folder that is named but
// not created. Several tests rely on that absence to see whether the code made it.
class SettingsLookupTest : public ::testing::Test {
 protected:
  SettingsLookupTest() { std::filesystem::create_directory(location_.appDirectory); }

  std::string AppFile() const { return SettingsPath(location_.appDirectory); }
  std::string UserFile() const { return SettingsPath(location_.userDirectory); }

  // Puts a regular file where the folder was, so no path below it can be created, even by root.
  // Call it while the folder is still empty, since remove fails on a folder with contents.
  void MakeAppDirectoryUnusable() {
    std::filesystem::remove(location_.appDirectory);
    WriteBytes(location_.appDirectory, "not a directory");
  }
  // Moves the modification time into the past. Writing to the file resets it, so the age has to be
  // set after the contents.
  static void SetAge(const std::string& path, std::chrono::hours age) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
  }

  TempDirectory root_;
  // Built from root_, which must therefore be declared first.
  SettingsLocation location_{root_.Path("app"), root_.Path("home/.config/glimmerfall")};
};

// The write beside the executable succeeds, so the per-user folder must not even be created.
TEST_F(SettingsLookupTest, DefaultsGoBesideTheExecutableWhenItCanBeWritten) {
  int32_t imageNumber = glimmerfall::Scene::kDefaultImageNumber;
  float imageScale = glimmerfall::Scene::kDefaultImageScale;
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(ReadBytes(AppFile()), "80\r\n0.500000000\r\n");
  EXPECT_FALSE(std::filesystem::exists(location_.userDirectory));
}

// The first read finds no file in either place and saves the defaults in the per-user folder,
// creating its missing parents on the way. The later write and read must settle on that same file.
TEST_F(SettingsLookupTest, AnUnwritableAppDirectoryFallsBackToTheUserFile) {
  MakeAppDirectoryUnusable();
  int32_t imageNumber = glimmerfall::Scene::kDefaultImageNumber;
  float imageScale = glimmerfall::Scene::kDefaultImageScale;
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(ReadBytes(UserFile()), "80\r\n0.500000000\r\n");

  WriteCFG(location_, 5, 1.5f);
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 5);
  EXPECT_EQ(imageScale, 1.5f);
}

TEST_F(SettingsLookupTest, ChangesToAnUnreplaceableAppFileAreReadFromTheUserFile) {
  WriteBytes(AppFile(), "10\r\n0.25\r\n");
  // The user file written below must be strictly newer to win, so the application file is made an
  // hour old.
  SetAge(AppFile(), std::chrono::hours(1));
  std::filesystem::permissions(AppFile(), std::filesystem::perms(0444));
  // Comes after the files are arranged, because it changes the owner of what exists at that
  // moment.
  ASSERT_TRUE(HandToOrdinaryUser(root_.Path()));

  // Just the write needs the ordinary user, since root would ignore the read-only mode. The body
  // has nothing to report, and the returned empty text still shows that the child ended normally.
  ASSERT_TRUE(RunAsOrdinaryUser([this] {
    WriteCFG(location_, 20, 0.75f);
    return std::string();
  }));
  EXPECT_EQ(ReadBytes(AppFile()), "10\r\n0.25\r\n");
  int32_t imageNumber = 0;
  float imageScale = 0.0f;
  // The application file still holds 10, so reading 20 proves that the newer user file was chosen.
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 20);
  EXPECT_EQ(imageScale, 0.75f);
}

// The three rows cover an application file that is newer, equally old and older. A tie goes to the
// application file, so with both two hours old the number is 10.
TEST_F(SettingsLookupTest, TheAppFileWinsUnlessTheUserFileIsNewer) {
  const struct {
    std::chrono::hours appAge;
    std::chrono::hours userAge;
    int32_t expectedNumber;
  } cases[] = {{std::chrono::hours(1), std::chrono::hours(2), 10},
               {std::chrono::hours(2), std::chrono::hours(2), 10},
               {std::chrono::hours(2), std::chrono::hours(1), 20}};
  std::filesystem::create_directories(location_.userDirectory);
  for (const auto& c : cases) {
    // Both files are rewritten on every pass, which also renews their times before the ages are
    // set.
    WriteBytes(AppFile(), "10\r\n0.25\r\n");
    WriteBytes(UserFile(), "20\r\n0.75\r\n");
    SetAge(AppFile(), c.appAge);
    // The same age means the same instant only when both are set from one clock reading.
    std::filesystem::last_write_time(
        UserFile(), c.appAge == c.userAge
                        ? std::filesystem::last_write_time(AppFile())
                        : std::filesystem::file_time_type::clock::now() - c.userAge);
    int32_t imageNumber = 0;
    float imageScale = 0.0f;
    ReadCFG(location_, imageNumber, imageScale);
    EXPECT_EQ(imageNumber, c.expectedNumber) << c.appAge.count() << " " << c.userAge.count();
  }
}

// An older user file is still used when it is the only one, and reading it must not create an
// application file.
TEST_F(SettingsLookupTest, TheUserFileIsReadWhenThereIsNoAppFile) {
  std::filesystem::create_directories(location_.userDirectory);
  WriteBytes(UserFile(), "20\r\n0.75\r\n");
  SetAge(UserFile(), std::chrono::hours(1));
  int32_t imageNumber = 0;
  float imageScale = 0.0f;
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 20);
  EXPECT_FALSE(std::filesystem::exists(AppFile()));
}

// With the application folder unusable and no per-user folder, the read leaves the caller's values
// alone and the write has no effect. Both calls must simply return.
TEST_F(SettingsLookupTest, WithNowhereToWriteTheValuesHeldStay) {
  MakeAppDirectoryUnusable();
  location_.userDirectory.clear();
  int32_t imageNumber = 33;
  float imageScale = 0.125f;
  ReadCFG(location_, imageNumber, imageScale);
  WriteCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 33);
  EXPECT_EQ(imageScale, 0.125f);
  // The clearing above changed location_ alone, so "home" would appear here if some path were
  // still derived from the old value.
  EXPECT_FALSE(std::filesystem::exists(root_.Path("home")));
}

// An installed program: its folder may well be writable (root running /usr/bin/glimmerfall), yet
// neither a file there nor the folder itself is touched.
TEST_F(SettingsLookupTest, APackagedProgramKeepsToTheUserFile) {
  location_.besideExecutable = false;
  WriteBytes(AppFile(), "10\r\n0.25\r\n");

  int32_t imageNumber = glimmerfall::Scene::kDefaultImageNumber;
  float imageScale = glimmerfall::Scene::kDefaultImageScale;
  ReadCFG(location_, imageNumber, imageScale);
  // The application file holds 10, so keeping the default shows that it was not read.
  EXPECT_EQ(imageNumber, glimmerfall::Scene::kDefaultImageNumber);
  EXPECT_EQ(ReadBytes(UserFile()), "80\r\n0.500000000\r\n");

  WriteCFG(location_, 5, 1.5f);
  EXPECT_EQ(ReadBytes(UserFile()), "5\r\n1.50000000\r\n");
  // Now the user file exists and supplies the value, while the application file keeps its bytes.
  ReadCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 5);
  EXPECT_EQ(ReadBytes(AppFile()), "10\r\n0.25\r\n");
  // A single entry shows that no temporary file was left in the program's folder either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(location_.appDirectory),
                          std::filesystem::directory_iterator()),
            1);
}

// Unlike the case with an unusable folder, the application folder here could be written, and it
// must still stay empty.
TEST_F(SettingsLookupTest, APackagedProgramWithoutAUserPlaceWritesNothing) {
  location_.besideExecutable = false;
  location_.userDirectory.clear();
  int32_t imageNumber = 33;
  float imageScale = 0.125f;
  ReadCFG(location_, imageNumber, imageScale);
  WriteCFG(location_, imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 33);
  EXPECT_TRUE(std::filesystem::is_empty(location_.appDirectory));
  EXPECT_FALSE(std::filesystem::exists(root_.Path("home")));
}

}  // namespace
}  // namespace settings
