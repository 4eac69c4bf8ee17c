/*
 * Checks the low-level reading that the settings rest on. Byte strings are written to a file and
 * read back line by line through FileStream, which fixes what ends a line, which bytes are dropped
 * and how long a line may be. On systems other than Windows, further tests cover which kinds of
 * file OpenRead accepts and when OthersCanWrite counts a folder as shared.
 */
#include "platform/support/file_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/support/regular_file.h"
#include "tests/common/temp_directory.h"

namespace platform {
namespace {

// A line too long to read shows as this.
const std::string kOverlong = "<overlong>";

// Asks for a fixed number of lines instead of stopping at the end of the file, so a table row can
// also state what reads past the end give. ReadLine returns nothing for an overlong line, and
// value_or turns that into the marker so it shows in a comparison.
std::vector<std::string> ReadAllLines(const std::string& path, int count) {
  FileStream stream;
  EXPECT_TRUE(stream.OpenRead(path));
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(stream.ReadLine().value_or(kOverlong));
  }
  return lines;
}

TEST(FileStream, ReadsLinesByTheByteRules) {
  // A newline or a zero byte ends a line, while a carriage return is dropped wherever it stands:
  // "80\r0.5\r" is the single line "800.5". Bytes such as a UTF-8 byte order mark are kept as they
  // are. A line of exactly kMaxLineBytes is still read, one byte more is not, and dropped carriage
  // returns count towards that limit. Once a line was overlong, the next read gives nothing
  // either, so the "x" after it is never seen.
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {"", ""}},
      {"80\r\n0.5\r\n", {"80", "0.5", ""}},
      {"80\n0.5", {"80", "0.5", ""}},
      {"80\r0.5\r", {"800.5", ""}},
      {"8\r0\r\r\n", {"80", ""}},
      {std::string("80\0rest\nnext", 12), {"80", "rest", "next", ""}},
      {"\n\nx", {"", "", "x", ""}},
      {"\xEF\xBB\xBF"
       "80\xFF\n",
       {"\xEF\xBB\xBF"
        "80\xFF",
        ""}},
      {std::string(FileStream::kMaxLineBytes, 'a') + "\nx",
       {std::string(FileStream::kMaxLineBytes, 'a'), "x", ""}},
      {std::string(FileStream::kMaxLineBytes + 1, 'a') + "\nx", {kOverlong, kOverlong}},
      {std::string(FileStream::kMaxLineBytes, '\r') + "80\n", {kOverlong, kOverlong}},
  };
  TempDirectory directory;
  const std::string path = directory.Path("lines");
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    // The number of lines to read comes from the row itself, so a row with one more expected line
    // makes one more read.
    EXPECT_EQ(ReadAllLines(path, static_cast<int>(c.lines.size())), c.lines);
  }
}

#ifndef _WIN32
// Only a regular file, or a link to one, holds lines.
TEST(FileStream, OpensOnlyRegularFiles) {
  TempDirectory directory;
  WriteBytes(directory.Path("plain"), "80\n");
  // The link text is relative and is resolved from the folder that holds the link, so "plain"
  // means the file beside it.
  std::filesystem::create_symlink("plain", directory.Path("link"));
  std::filesystem::create_directory(directory.Path("folder"));
  std::filesystem::create_symlink("folder", directory.Path("link-to-folder"));
  ASSERT_EQ(mkfifo(directory.Path("fifo").c_str(), 0600), 0);
  // A writer keeps the FIFO open with a line in it, so a wrong open reads that line instead of
  // waiting for ever.
  const int fifoWriter = open(directory.Path("fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fifoWriter, 0);
  ASSERT_EQ(write(fifoWriter, "80\n", 3), 3);
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"plain", true},           {"link", true}, {"missing", false}, {"folder", false},
               {"link-to-folder", false}, {"fifo", false}};
  for (const auto& c : cases) {
    FileStream stream;
    EXPECT_EQ(stream.OpenRead(directory.Path(c.name)), c.opens) << c.name;
    // A stream that refused to open can still be asked for a line. It answers with a value, not
    // with the nothing that marks an overlong line, so callers can tell the two apart.
    EXPECT_EQ(stream.ReadLine(), std::optional<std::string>(c.opens ? "80" : "")) << c.name;
  }
  // The writer stays open until the loop is done, since the line waiting in the FIFO lasts only
  // while some end of it is open.
  close(fifoWriter);
}

// Which folders count as shared, for a process of this user and group; another user and group
// are ids that own nothing here.
TEST(OthersCanWrite, CountsEveryoneButTheUserAndTheirOwnGroup) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "only root can give a folder to another user or group";
  }
  constexpr uid_t kOther = 65533;
  // Mode 0775 appears twice with different groups: group write counts only when the group is not
  // the process's own. The sticky bit changes nothing, as others can still create files there. In
  // the last row nobody but the owner may write, but that owner is someone else.
  const struct {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool shared;
  } cases[] = {
      {"private", 0700, geteuid(), getegid(), false},
      {"readable by all", 0755, geteuid(), getegid(), false},
      {"writable by the user's own group", 0775, geteuid(), getegid(), false},
      {"writable by another group", 0775, geteuid(), kOther, true},
      {"writable by all", 0777, geteuid(), getegid(), true},
      {"writable by all, sticky", 01777, geteuid(), getegid(), true},
      {"another user's", 0755, kOther, getegid(), true},
  };
  TempDirectory directory;
  for (const auto& c : cases) {
    const std::string folder = directory.Path(c.name);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(chown(folder.c_str(), c.owner, c.group), 0);
    // The mode is set in a separate step because create_directory is subject to the umask, which
    // would usually strip the write bits that the rows are about.
    ASSERT_EQ(chmod(folder.c_str(), c.mode), 0);
    EXPECT_EQ(OthersCanWrite(folder), c.shared) << c.name;
  }
}
#endif

}  // namespace
}  // namespace platform
