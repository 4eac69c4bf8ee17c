// The committed pictures are the generator's output; running it again must give the same bytes,
// or someone changed the generator without regenerating (or it stopped being deterministic).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "png_reader.h"

namespace artwork_test {
namespace {

std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures are drawn and committed on Linux. Windows' C runtime rounds some maths functions
// differently (the photograph comes out different there) and its shell quotes differently, so the
// generator is only checked on Linux.
class ArtGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the committed pictures are the Linux generator's";
#endif
  }
};

TEST_F(ArtGenerator, ReproducesTheCommittedPicturesByteForByte) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("glimmerfall-artgen-" + std::to_string(getpid()));
  std::filesystem::create_directories(out);
  const std::string command =
      std::string("\"") + GLIMMERFALL_ARTGEN + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  for (const char* name :
       {"elka3.png", "Presents36x36.png", "Presents72x72.png", "Presents144x144.png"}) {
    const std::vector<char> generated = Bytes(out / name);
    EXPECT_FALSE(generated.empty()) << name;
    EXPECT_TRUE(generated == Bytes(ArtworkPath(name)))
        << name << " differs from the generator's output";
  }
  std::filesystem::remove_all(out);
}

TEST_F(ArtGenerator, RefusesAMissingOutputFolder) {
  const std::string command =
      std::string("\"") + GLIMMERFALL_ARTGEN + "\" /nonexistent/glimmerfall 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace artwork_test
