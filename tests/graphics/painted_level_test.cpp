// A painting kept in a file and read back in slices: the round trip, and the files refused.
#include "platform/graphics/painted_level.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/common/temp_directory.h"

namespace {

using namespace platform::graphics;

// The byte pattern wraps modulo 256 and, 7 being odd, repeats only after 256 bytes. The 105 bytes
// of a 5 x 7 picture therefore all differ, and a shifted or swapped byte shows.
std::vector<uint8_t> Rgb(int width, int height) {
  std::vector<uint8_t> rgb;
  for (int k = 0; k < width * height * 3; ++k) {
    rgb.push_back(static_cast<uint8_t>(k * 7 + 3));
  }
  return rgb;
}

// Closes the file before returning, so the buffered bytes are on disk when a test reopens the
// path.
std::string PaintingFile(const TempDirectory& folder, int width, int height) {
  const std::string path = folder.Path("painting.rgb");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_TRUE(WritePainting(file, width, height, Rgb(width, height).data()));
  std::fclose(file);
  return path;
}

TEST(PaintedLevel, ReadsBackWhatWasWrittenInSlices) {
  const TempDirectory folder;
  const std::string path = PaintingFile(folder, 5, 7);
  EXPECT_EQ(ReadBytes(path).size(), PaintingFileSize(5, 7));
  auto reader = PaintingReader::Start(std::fopen(path.c_str(), "rb"), 5, 7);
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->ReadRows(3));
  EXPECT_FALSE(reader->Done());
  // Only four rows remain, so the count is an upper limit: asking for more still succeeds.
  ASSERT_TRUE(reader->ReadRows(100));
  ASSERT_TRUE(reader->Done());
  const TexelGrid grid = reader->TakeGrid();
  const std::vector<uint8_t> rgb = Rgb(5, 7);
  std::vector<uint32_t> expected(35);
  for (int y = 0; y < 7; ++y) {
    // A row is 5 x 3 = 15 bytes in the file but 5 texels in the grid.
    OpaqueTexelsOf(rgb.data() + y * 15, 5, expected.data() + y * 5);
  }
  EXPECT_EQ(grid.Texels(), expected);
  EXPECT_EQ(grid.Row(-1)[-1], expected[0]);  // the border repeats the edge
  EXPECT_EQ(grid.Row(7)[5], expected[34]);
  EXPECT_EQ(grid.Content().w, 5);
}

TEST(PaintedLevel, AHeaderForAnotherSizeOrFormatIsRefused) {
  const TempDirectory folder;
  const std::string path = PaintingFile(folder, 5, 7);
  struct Case {
    int width, height;
  };
  // 7 x 5 has as many texels as 5 x 7, so a length check alone would let it through.
  for (const Case c : {Case{7, 5}, Case{5, 8}, Case{0, 7}}) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(PaintingReader::Start(file, c.width, c.height), nullptr)
        << c.width << "x" << c.height;
    // A refused Start leaves the file with the caller to close.
    std::fclose(file);
  }
  std::string bytes = ReadBytes(path);
  bytes[7] ^= 1;  // another painter's version
  WriteBytes(path, bytes);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_EQ(PaintingReader::Start(file, 5, 7), nullptr);
  std::fclose(file);
}

TEST(PaintedLevel, AFileThatEndsEarlyFailsTheRead) {
  const TempDirectory folder;
  const std::string path = PaintingFile(folder, 5, 7);
  // Keeps the header, six whole rows and 4 of the seventh row's 15 bytes, so Start and the first
  // six rows still succeed.
  WriteBytes(path, ReadBytes(path).substr(0, kPaintingHeaderSize + 15 * 6 + 4));
  auto reader = PaintingReader::Start(std::fopen(path.c_str(), "rb"), 5, 7);
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->ReadRows(6));
  EXPECT_FALSE(reader->ReadRows(1));
}

}  // namespace
