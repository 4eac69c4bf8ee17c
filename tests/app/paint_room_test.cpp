// The program as its own painter: what a run starts it with leaves a painting the run accepts.
#include "app/paint_room.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/graphics/painted_level.h"
#include "platform/support/painting_cache.h"
#include "tests/common/temp_directory.h"
#include "tools/artgen/photograph.h"

namespace glimmerfall {
namespace {

TEST(PaintRoom, LeavesThePaintingOfThatSizeWhereTheRunLooks) {
  const TempDirectory folder;
  const std::string path = folder.Path("room.rgb");
  // This test's process is the painter: it runs at the lowest priority from here on.
  ASSERT_EQ(AnswerPaintRoom({"glimmerfall", "--paint-room", "1024x576", path}), 0);
  // Nothing may be left under the working name once the painting is finished.
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  std::FILE* file = platform::OpenCachedFile(path, platform::graphics::PaintingFileSize(1024, 576));
  ASSERT_NE(file, nullptr) << "a private file of exactly the painting's size";
  auto reader = platform::graphics::PaintingReader::Start(file, 1024, 576);
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->ReadRows(576));
  const std::vector<uint32_t> texels = reader->TakeGrid().Texels();
  // Painting the same size directly gives the expected picture, which works because equal sizes
  // give equal bytes.
  const artgen::RgbImage painting = artgen::PaintPhotograph(1024, 576);
  std::vector<uint32_t> expected(texels.size());
  for (int y = 0; y < 576; ++y) {
    // Converts three-byte pixels to whole texels a row at a time; row 2, for instance, starts at
    // texel 2048.
    platform::graphics::OpaqueTexelsOf(painting.Pixel(0, y), 1024, expected.data() + y * 1024);
  }
  // Compared inside EXPECT_TRUE so that a failure does not print 589,824 texels.
  EXPECT_TRUE(texels == expected);
}

// An empty answer means the line is not a painting request, as when the path is missing; 2 means
// it is one, but its size is malformed.
TEST(PaintRoom, AnswersOnlyItsOwnCommandLine) {
  EXPECT_FALSE(AnswerPaintRoom({"glimmerfall", "/s"}));
  EXPECT_FALSE(AnswerPaintRoom({"glimmerfall", "--paint-room", "1024x768"}));
  EXPECT_EQ(AnswerPaintRoom({"glimmerfall", "--paint-room", "1024", "/tmp/x"}), 2);
  EXPECT_EQ(AnswerPaintRoom({"glimmerfall", "--paint-room", "1024x768x2", "/tmp/x"}), 2);
}

TEST(PaintRoom, ASizeTheRoomCannotBePaintedForFailsWithoutAFile) {
  const TempDirectory folder;
  const std::string path = folder.Path("room.rgb");
  // The size is well formed, hence 1 and not 2, but 4:1 is wider than the 32:9 limit.
  EXPECT_EQ(AnswerPaintRoom({"glimmerfall", "--paint-room", "4000x1000", path}), 1);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace glimmerfall
