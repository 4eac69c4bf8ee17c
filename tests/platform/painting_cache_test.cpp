// The painting cache lies outside the program: what it hands back is checked before it is read,
// and the folder is made private.
#include "platform/support/painting_cache.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/support/child_process.h"
#include "tests/common/temp_directory.h"

namespace {

// A file whose time lies `hours` in the past.
void WriteAged(const std::string& path, std::size_t bytes, int hours) {
  // The bytes go in first: writing sets the file's time to now and would undo the age given below.
  WriteBytes(path, std::string(bytes, 'x'));
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
}

// A temporary folder as the cache folder is: the user's alone (whatever the umask).
void MakePrivate(const TempDirectory& folder) {
#ifndef _WIN32
  // A folder that others may write is listed as empty, so a umask that leaves the group its write
  // bit would fail these tests for the wrong reason.
  chmod(folder.Path().c_str(), 0700);
#else
  (void)folder;
#endif
}

TEST(PaintingCache, ListsFilesWithTheirSizeAndTimeAndRemovesOnlyFiles) {
  const TempDirectory folder;
  MakePrivate(folder);
  WriteAged(folder.Path("room-01-1920x1080.rgb"), 40, 50);
  // A directory named like a painting, so that only its kind can keep it out of the listing and
  // safe from removal.
  std::filesystem::create_directory(folder.Path("room-01-800x601.rgb"));
  const auto entries = platform::CacheFolderEntries(folder.Path());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "room-01-1920x1080.rgb");
  EXPECT_EQ(entries[0].size, 40u);
  // usedSeconds counts seconds since the Unix epoch: 50 hours are 180000 s before now. The 60 s of
  // tolerance cover rounding and the time the test itself takes.
  const int64_t expected = static_cast<int64_t>(std::time(nullptr)) - 50 * 3600;
  EXPECT_NEAR(static_cast<double>(entries[0].usedSeconds), static_cast<double>(expected), 60.0);

  EXPECT_FALSE(platform::RemoveCacheEntry(folder.Path(), "room-01-800x601.rgb"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("room-01-800x601.rgb")));
  // A name reaching into another folder is no name of this one.
  WriteBytes(folder.Path("room-01-800x601.rgb/inner"), "x");
  EXPECT_FALSE(platform::RemoveCacheEntry(folder.Path(), "room-01-800x601.rgb/inner"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path("room-01-800x601.rgb/inner")));
  EXPECT_TRUE(platform::RemoveCacheEntry(folder.Path(), "room-01-1920x1080.rgb"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path("room-01-1920x1080.rgb")));
  // The same name a second time: removing what is already gone reports false.
  EXPECT_FALSE(platform::RemoveCacheEntry(folder.Path(), "room-01-1920x1080.rgb"));
}

TEST(PaintingCache, AFileOpenedForReadingIsMarkedUsed) {
  const TempDirectory folder;
  MakePrivate(folder);
  const std::string path = folder.Path("room.rgb");
  // The file starts out 90 days old, so a time near now in the listing can only come from opening
  // it.
  WriteAged(path, 40, 24 * 90);
#ifndef _WIN32
  // OpenCachedFile turns down a file that others may write, which a loose umask would make of this
  // one.
  chmod(path.c_str(), 0600);
#endif
  std::FILE* file = platform::OpenCachedFile(path, 40);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  const auto entries = platform::CacheFolderEntries(folder.Path());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NEAR(static_cast<double>(entries[0].usedSeconds), static_cast<double>(std::time(nullptr)),
              60.0);
}

#ifndef _WIN32
// The entry of that name, or null when it is not listed. The pointer reaches into the vector
// passed in, so with a temporary list it is good only within the same expression, as in the
// comparisons with nullptr below.
const platform::CacheEntry* Listed(const std::vector<platform::CacheEntry>& entries,
                                   const std::string& name) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const platform::CacheEntry& e) { return e.name == name; });
  return found == entries.end() ? nullptr : &*found;
}

TEST(PaintingCache, NoLinkIsListedOrFollowedAndNoForeignFolderIsWorkedIn) {
  const TempDirectory outside;
  const std::string target = outside.Path("room-01-1920x1080.rgb");
  WriteAged(target, 40, 24 * 90);
  const TempDirectory folder;
  MakePrivate(folder);
  std::filesystem::create_symlink(target, folder.Path("room-01-1920x1080.rgb"));
  EXPECT_TRUE(platform::CacheFolderEntries(folder.Path()).empty());
  // The link is refused rather than unlinked, so both it and the file it points to are still
  // there.
  EXPECT_FALSE(platform::RemoveCacheEntry(folder.Path(), "room-01-1920x1080.rgb"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("room-01-1920x1080.rgb")));
  EXPECT_TRUE(std::filesystem::exists(target));

  // The folder itself reached through a link, or writable by others: nothing listed or removed.
  const std::string linked = folder.Path("linked");
  std::filesystem::create_directory_symlink(outside.Path(), linked);
  // With the real folder private, the link is the only reason left to refuse; the listing by the
  // real path below shows that the same file is otherwise accepted.
  chmod(outside.Path().c_str(), 0700);
  EXPECT_TRUE(platform::CacheFolderEntries(linked).empty());
  EXPECT_FALSE(platform::RemoveCacheEntry(linked, "room-01-1920x1080.rgb"));
  EXPECT_NE(Listed(platform::CacheFolderEntries(outside.Path()), "room-01-1920x1080.rgb"), nullptr);
  // The group's write bit is the only thing that changes here, and it alone empties the listing
  // and stops the removal.
  chmod(outside.Path().c_str(), 0770);
  EXPECT_TRUE(platform::CacheFolderEntries(outside.Path()).empty());
  EXPECT_FALSE(platform::RemoveCacheEntry(outside.Path(), "room-01-1920x1080.rgb"));
  EXPECT_TRUE(std::filesystem::exists(target));
  // Only root can give a file away, so this part is skipped for other users.
  if (geteuid() == 0) {
    // Another user's file in our folder is not ours to remove.
    chmod(outside.Path().c_str(), 0700);
    ASSERT_EQ(chown(target.c_str(), 12345, 12345), 0);
    EXPECT_EQ(Listed(platform::CacheFolderEntries(outside.Path()), "room-01-1920x1080.rgb"),
              nullptr);
    EXPECT_FALSE(platform::RemoveCacheEntry(outside.Path(), "room-01-1920x1080.rgb"));
    EXPECT_TRUE(std::filesystem::exists(target));
  }
}

// XDG_CACHE_HOME pointed at a folder for one test, and put back afterwards.
class CacheHome {
 public:
  // The old value is copied before setenv, which may invalidate the pointer getenv returned.
  explicit CacheHome(const std::string& path) {
    if (const char* old = std::getenv("XDG_CACHE_HOME")) {
      old_ = old;
    }
    setenv("XDG_CACHE_HOME", path.c_str(), 1);
  }
  ~CacheHome() {
    // An empty old_ means the variable was unset or set to nothing. The XDG base directory rules
    // treat both alike, so unsetting it serves for either.
    if (old_.empty()) {
      unsetenv("XDG_CACHE_HOME");
    } else {
      setenv("XDG_CACHE_HOME", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

// Whether OpenCachedFile accepts the file at this size; the handle is closed at once, so repeated
// checks leave none open.
bool Opens(const std::string& path, uint64_t size) {
  std::FILE* file = platform::OpenCachedFile(path, size);
  if (file != nullptr) {
    std::fclose(file);
  }
  return file != nullptr;
}

TEST(PaintingCache, TheFolderIsMadePrivateUnderTheCacheHome) {
  const TempDirectory home;
  // Declared after home and so destroyed before it: the variable is put back while the folder it
  // names still exists.
  const CacheHome cache(home.Path());
  const auto folder = platform::PaintingCacheFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, home.Path("glimmerfall"));
  struct stat info {};
  ASSERT_EQ(stat(folder->c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions to
  // compare.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A folder others may write, or a link in its place, is no cache of ours.
  chmod(folder->c_str(), 0777);
  // Loose permissions on an existing folder are not tightened to 0700; the folder is turned down.
  EXPECT_FALSE(platform::PaintingCacheFolder());
  // The folder is still empty, so remove can delete it, which frees its name for the link.
  std::filesystem::remove(*folder);
  const TempDirectory elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.Path(), *folder);
  EXPECT_FALSE(platform::PaintingCacheFolder());
}

TEST(PaintingCache, ACacheHomeNotMadeYetIsMade) {
  const TempDirectory home;
  // Neither "cache" nor the folder inside it exists yet, so two levels have to be made.
  const CacheHome cache(home.Path("cache"));
  const auto folder = platform::PaintingCacheFolder();
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, home.Path("cache/glimmerfall"));
  EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(PaintingCache, OnlyAPrivateRegularFileOfTheRightSizeOpens) {
  const TempDirectory folder;
  const std::string path = folder.Path("room.rgb");
  WriteBytes(path, std::string(40, 'x'));
  chmod(path.c_str(), 0600);
  EXPECT_TRUE(Opens(path, 40));
  // One byte to either side of the true 40: the size must match exactly, not merely suffice.
  EXPECT_FALSE(Opens(path, 39));
  EXPECT_FALSE(Opens(path, 41));
  chmod(path.c_str(), 0620);  // another may write it
  EXPECT_FALSE(Opens(path, 40));
  // Private again, so that the link is the only thing wrong with the next attempt.
  chmod(path.c_str(), 0600);
  const std::string link = folder.Path("link.rgb");
  std::filesystem::create_symlink(path, link);
  EXPECT_FALSE(Opens(link, 40));
  EXPECT_FALSE(Opens(folder.Path(), 40));
  EXPECT_FALSE(Opens(folder.Path("missing.rgb"), 40));
  if (geteuid() == 0) {
    // Root can hand the file to another user, which is what someone else's file looks like.
    ASSERT_EQ(chown(path.c_str(), 12345, 12345), 0);
    EXPECT_FALSE(Opens(path, 40));
  }
}

TEST(PaintingCache, CreatingNeverReusesAFileOrFollowsALink) {
  const TempDirectory folder;
  const std::string path = folder.Path("room.rgb.part");
  std::FILE* file = platform::CreateCacheFile(path);
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  // The file from the first call is still there, closed and empty, and even so it is not opened
  // again.
  EXPECT_EQ(platform::CreateCacheFile(path), nullptr);
  const std::string target = folder.Path("target");
  const std::string link = folder.Path("link.part");
  // The link dangles: an ordinary create would follow it and bring the target into being, which
  // the check on target rules out.
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(platform::CreateCacheFile(link), nullptr);
  EXPECT_FALSE(std::filesystem::exists(target));
  // A finished file moves from its ".part" name to the final one by renaming, so it never stands
  // half written under the final name.
  ASSERT_TRUE(platform::RenameCacheFile(path, folder.Path("room.rgb")));
  EXPECT_TRUE(std::filesystem::exists(folder.Path("room.rgb")));
}

TEST(ChildProcess, ReportsHowTheChildEnded) {
  struct Case {
    const char* program;
    const char* argument;
    platform::ChildProcess::State ending;
  };
  const Case cases[] = {{"/bin/sh", "exit 0", platform::ChildProcess::State::kSucceeded},
                        {"/bin/sh", "exit 3", platform::ChildProcess::State::kFailed}};
  for (const Case& c : cases) {
    auto child = platform::ChildProcess::Start(c.program, {"-c", c.argument});
    ASSERT_NE(child, nullptr);
    platform::ChildProcess::State state = child->Poll();
    // At most 500 polls 10 ms apart, about 5 s. A child that hangs is still kRunning afterwards
    // and fails the comparison instead of blocking the test.
    for (int i = 0; i < 500 && state == platform::ChildProcess::State::kRunning; ++i) {
      usleep(10000);
      state = child->Poll();
    }
    EXPECT_EQ(state, c.ending) << c.argument;
  }
  // A program that cannot be run is reported by Start itself as null, not by a child that later
  // polls as kFailed.
  EXPECT_EQ(platform::ChildProcess::Start("/nonexistent/painter", {}), nullptr);
}
#endif

}  // namespace
