/*
 * Checks where lock files are placed and how RunningLock and LockHolder share one. Set(1) asks for
 * the lock and Set(0) gives it up, each reporting through its out parameter whether the lock was
 * held before; LockHolder reads the holder's process id from the file.
 */
#include "platform/x11/running_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/common/temp_directory.h"

namespace platform::x11 {
namespace {

TEST(RunningLockPathTest, PrefersTheRuntimeFolderElseTmpWithTheUserId) {
  EXPECT_EQ(RunningLockPath("/run/user/1000", 1000), "/run/user/1000/glimmerfall-running.lock");
  // An empty runtime folder counts as none, just like null. The user id in the name keeps users
  // apart in the shared /tmp.
  EXPECT_EQ(RunningLockPath("", 1000), "/tmp/glimmerfall-running-1000.lock");
  EXPECT_EQ(RunningLockPath(nullptr, 42), "/tmp/glimmerfall-running-42.lock");
}

TEST(RunningLockPathTest, OtherPurposesFollowTheSameRule) {
  EXPECT_EQ(SessionLockPath("/run/user/1000", 1000, "watcher"),
            "/run/user/1000/glimmerfall-watcher.lock");
  EXPECT_EQ(SessionLockPath(nullptr, 42, "watcher"), "/tmp/glimmerfall-watcher-42.lock");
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

TEST(RunningLockTest, RefusesASymbolicLinkAndReportsNothing) {
  TempDirectory folder;
  const std::string target = folder.Path("elsewhere");
  const std::string path = folder.Path("running.lock");
  std::filesystem::create_symlink(target, path);
  RunningLock lock(path);
  // 7 is not a state that Set reports, so it shows that previous was left untouched. The link
  // dangles, so following it to create the file would make the target appear.
  int32_t previous = 7;
  lock.Set(1, &previous);
  EXPECT_EQ(previous, 7);
  EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace platform::x11
