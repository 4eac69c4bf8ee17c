#include "platform/x11/running_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/common/temp_directory.h"

namespace platform::x11 {
namespace {

TEST(SessionLockPathTest, NamesThePurposeInTheFolderAndNothingWithoutOne) {
  EXPECT_EQ(SessionLockPath("/run/user/1000", "watcher"),
            "/run/user/1000/glimmerfall-watcher.lock");
  EXPECT_EQ(SessionLockPath("", "running"), "");
}

TEST(RunningLockTest, TheHolderIsNamedOnlyWhileItHoldsTheLock) {
  TempDirectory folder;
  const std::string path = folder.Path("running.lock");
  EXPECT_EQ(LockHolder(path), std::nullopt);  // no file yet
  // A stale id from a process that has gone is overwritten, never shown as the holder.
  WriteBytes(path, "99999999999\n");
  EXPECT_EQ(LockHolder(path), std::nullopt);
  RunningLock lock(path);
  int32_t previous = -1;
  lock.Set(1, &previous);
  ASSERT_EQ(previous, 0);
  EXPECT_EQ(LockHolder(path), getpid());
  lock.Set(0, &previous);
  EXPECT_EQ(LockHolder(path), std::nullopt);
}

// Each RunningLock opens the file anew, as a second process would.
TEST(RunningLockTest, ThePreviousStateSaysWhetherAnotherHolderHasIt) {
  TempDirectory folder;
  const std::string path = folder.Path("running.lock");
  RunningLock first(path);
  RunningLock second(path);
  int32_t previous = -1;

  first.Set(1, &previous);
  EXPECT_EQ(previous, 0);
  // This attempt does not take the lock: 1 means it was held already, and first still has it until
  // its own Set(0).
  second.Set(1, &previous);
  EXPECT_EQ(previous, 1);

  first.Set(0, &previous);
  EXPECT_EQ(previous, 1);
  second.Set(1, &previous);
  EXPECT_EQ(previous, 0);
}

TEST(RunningLockTest, CreatesTheFileForTheUserAlone) {
  TempDirectory folder;
  const std::string path = folder.Path("running.lock");
  // With no umask, the mode read below is exactly what RunningLock asked for. The mask belongs to
  // the whole process, so it is put back straight after.
  const mode_t oldMask = umask(0);
  RunningLock lock(path);
  int32_t previous = -1;
  lock.Set(1, &previous);
  umask(oldMask);
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// What another user could leave at the lock's name: none is followed, waited on or trusted, and
// each is named on stderr.
enum class Planted { kLink, kFifo, kFolder, kOthersFile, kWritableByOthers };

struct PlantedCase {
  const char* name;
  Planted kind;
};

class PlantedLockTest : public testing::TestWithParam<PlantedCase> {};

// The file names a process that holds a lock on it, as a real holder would.
void Plant(Planted kind, const std::string& path, const std::string& target) {
  switch (kind) {
    case Planted::kLink:
      WriteBytes(target, std::to_string(getppid()) + "\n");
      std::filesystem::create_symlink(target, path);
      break;
    case Planted::kFifo:
      ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
      break;
    case Planted::kFolder:
      std::filesystem::create_directory(path);
      break;
    case Planted::kOthersFile:
    case Planted::kWritableByOthers:
      WriteBytes(path, std::to_string(getppid()) + "\n");
      if (kind == Planted::kOthersFile) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
      } else {
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
      }
      break;
  }
}

TEST_P(PlantedLockTest, IsNeitherTakenNorTrusted) {
  if (GetParam().kind == Planted::kOthersFile && geteuid() != 0) {
    GTEST_SKIP() << "making a file of another user's needs root";
  }
  TempDirectory folder;
  const std::string path = folder.Path("running.lock");
  const std::string target = folder.Path("elsewhere");
  Plant(GetParam().kind, path, target);
  // Held elsewhere, as the planting user would: a lock we trusted would report it as running.
  const int held = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (held >= 0) {
    flock(held, LOCK_EX | LOCK_NB);
  }

  testing::internal::CaptureStderr();
  RunningLock lock(path);
  int32_t previous = 7;
  lock.Set(1, &previous);
  const std::optional<int> holder = LockHolder(path);
  const std::string said = testing::internal::GetCapturedStderr();
  if (held >= 0) {
    close(held);
  }

  EXPECT_EQ(previous, 7);
  EXPECT_EQ(holder, std::nullopt);
  EXPECT_NE(said.find("not using " + path), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(target),
            GetParam().kind == Planted::kLink ? std::to_string(getppid()) + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantedLockTest,
    testing::Values(PlantedCase{"Link", Planted::kLink}, PlantedCase{"Fifo", Planted::kFifo},
                    PlantedCase{"Folder", Planted::kFolder},
                    PlantedCase{"OthersFile", Planted::kOthersFile},
                    PlantedCase{"WritableByOthers", Planted::kWritableByOthers}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::x11
