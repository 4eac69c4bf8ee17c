#include "platform/session/session_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/common/temp_directory.h"

namespace platform::session {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// A shared temporary folder as /tmp is (sticky, writable by all), a cache home, and a runtime
// folder of the user's own, all inside one test folder.
class SessionFolderTest : public testing::Test {
 protected:
  SessionFolderTest() {
    std::filesystem::create_directory(shared_);
    chmod(shared_.c_str(), 01777);
    std::filesystem::create_directory(runtime_);
    chmod(runtime_.c_str(), 0700);
    places_.sharedTemporary = shared_;
    places_.cacheHome = cache_;
    places_.userId = geteuid();
  }

  std::string Find() {
    testing::internal::CaptureStderr();
    const std::string folder = SessionFolder(places_);
    said_ = testing::internal::GetCapturedStderr();
    return folder;
  }

  TempDirectory root_;
  std::string shared_ = root_.Path("tmp");
  std::string runtime_ = root_.Path("run");
  std::string cache_ = root_.Path("cache");
  std::string private_ = shared_ + "/glimmerfall-" + std::to_string(geteuid());
  SessionPlaces places_;
  std::string said_;
};

TEST_F(SessionFolderTest, TheRuntimeFolderWhenItIsPrivateAndNothingMadeElsewhere) {
  places_.runtimeDirectory = runtime_.c_str();
  EXPECT_EQ(Find(), runtime_);
  EXPECT_EQ(said_, "");
  EXPECT_FALSE(std::filesystem::exists(private_));
}

TEST_F(SessionFolderTest, WithoutARuntimeFolderAPrivateOneInTheSharedFolder) {
  const mode_t oldMask = umask(022);
  for (const char* runtime : {static_cast<const char*>(nullptr), ""}) {
    places_.runtimeDirectory = runtime;
    EXPECT_EQ(Find(), private_);
    EXPECT_EQ(said_, "");
    EXPECT_EQ(ModeOf(private_), 0700u);
  }
  // A folder of the user's own that others could read or enter is made private again.
  chmod(private_.c_str(), 0755);
  EXPECT_EQ(Find(), private_);
  EXPECT_EQ(ModeOf(private_), 0700u);
  umask(oldMask);
}

TEST_F(SessionFolderTest, ARuntimeFolderOthersMayWriteIsRefusedAndNamed) {
  chmod(runtime_.c_str(), 0777);
  places_.runtimeDirectory = runtime_.c_str();
  EXPECT_EQ(Find(), private_);
  EXPECT_NE(said_.find("XDG_RUNTIME_DIR " + runtime_ + ": others may write to it"),
            std::string::npos)
      << said_;
  EXPECT_EQ(ModeOf(runtime_), 0777u);  // the session's folder is left as it is
}

// What another user could have made at the private folder's name before us.
enum class Planted { kOthersFolder, kLinkToOurs, kFile };

struct PlantedCase {
  const char* name;
  Planted kind;
  const char* reason;
};

class PlantedFolderTest : public SessionFolderTest,
                          public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedFolderTest, IsNamedAndTheUsersOwnCacheFolderServesInstead) {
  switch (GetParam().kind) {
    case Planted::kOthersFolder:
      if (geteuid() != 0) {
        GTEST_SKIP() << "making a folder of another user's needs root";
      }
      std::filesystem::create_directory(private_);
      chmod(private_.c_str(), 0700);
      ASSERT_EQ(chown(private_.c_str(), 65534, 65534), 0);
      break;
    case Planted::kLinkToOurs:
      std::filesystem::create_symlink(runtime_, private_);
      break;
    case Planted::kFile:
      WriteBytes(private_, "");
      break;
  }
  const std::string own = cache_ + "/glimmerfall";
  EXPECT_EQ(Find(), own);
  EXPECT_NE(said_.find("not using " + private_ + ": " + GetParam().reason), std::string::npos)
      << said_;
  EXPECT_EQ(ModeOf(own), 0700u);

  // With no cache home either, there is no place at all rather than an unsafe one.
  places_.cacheHome.clear();
  EXPECT_EQ(Find(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedFolderTest,
                         testing::Values(PlantedCase{"OthersFolder", Planted::kOthersFolder,
                                                     "it belongs to another user"},
                                         PlantedCase{"LinkToOurs", Planted::kLinkToOurs,
                                                     "it is a symbolic link"},
                                         PlantedCase{"File", Planted::kFile, "it is not a folder"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::session
