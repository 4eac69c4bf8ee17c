#include "platform/support/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/temp_directory.h"

namespace platform {
namespace {

std::vector<std::string> ReadAllLines(const std::string& path, int count) {
  FileStream stream;
  EXPECT_TRUE(stream.OpenRead(path));
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    lines.push_back(stream.ReadLine());
  }
  return lines;
}

TEST(FileStream, ReadsLinesByTheByteRules) {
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
      {std::string(100000, 'a') + "\n", {std::string(100000, 'a'), ""}},
  };
  TempDirectory directory;
  const std::string path = directory.Path("lines");
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadAllLines(path, static_cast<int>(c.lines.size())), c.lines);
  }
}

TEST(FileStream, WritesEachLineWithCrLf) {
  TempDirectory directory;
  const std::string path = directory.Path("out");
  FileStream stream;
  ASSERT_TRUE(stream.OpenWrite(path));
  EXPECT_TRUE(stream.WriteLine("80"));
  EXPECT_TRUE(stream.WriteLine(""));
  EXPECT_TRUE(stream.WriteLine(std::string("a\0\xFF", 3)));
  EXPECT_TRUE(stream.Close());
  EXPECT_EQ(ReadBytes(path), std::string("80\r\n\r\na\0\xFF\r\n", 11));
}

TEST(FileStream, FailsToOpenWhereNoFileCanBe) {
  TempDirectory directory;
  WriteBytes(directory.Path("plain"), "x");
  FileStream stream;
  EXPECT_FALSE(stream.OpenRead(directory.Path("missing")));
  EXPECT_FALSE(stream.OpenWrite(directory.Path("plain/child")));
  EXPECT_FALSE(stream.IsOpen());
  EXPECT_EQ(stream.ReadLine(), "");
  EXPECT_FALSE(stream.WriteLine("80"));
  EXPECT_FALSE(stream.Close());
}

// A device that is always full lets the buffered bytes fail only when flushed: closing must say so.
TEST(FileStream, CloseReportsAWriteThatDidNotReachTheFile) {
  if (!std::filesystem::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full on this system";
  }
  FileStream stream;
  ASSERT_TRUE(stream.OpenWrite("/dev/full"));
  stream.WriteLine("80");
  EXPECT_FALSE(stream.Close());
}

}  // namespace
}  // namespace platform
