/*
 * Checks how the image number and scale are stored in the two-line settings file. ReadCFG and
 * WriteCFG work on a SettingsLocation, while WriteSettingsFile writes one given path and reports
 * success. The tests compare exact bytes and float bits, covering odd contents, extreme values and
 * overlong lines. Where a test needs a resource limit it works in a child process, which returns
 * its result as text, and the parent then looks at the folder.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "scene/scene.h"
#include "settings/settings_paths.h"
#include "tests/common/temp_directory.h"
#include "tests/settings/ordinary_user.h"

namespace settings {
namespace {

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 are equal as numbers but differ
// here. The memcpy is the defined way to look at a float's bytes.
uint32_t BitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Each test gets a fresh fixture and so a temporary folder of its own; a file left by one test
// cannot be read by the next.
class SettingsFileTest : public ::testing::Test {
 protected:
  std::string FilePath() const { return SettingsPath(directory_.Path()); }
  SettingsLocation AppOnly() const { return {directory_.Path(), ""}; }

  TempDirectory directory_;
};

TEST_F(SettingsFileTest, FirstReadWritesTheDefaultFile) {
  int32_t imageNumber = glimmerfall::Scene::kDefaultImageNumber;
  float imageScale = glimmerfall::Scene::kDefaultImageScale;
  // No file exists yet, so this read also has to create one. The values passed in are the
  // program's defaults, and they must come back unchanged.
  ReadCFG(AppOnly(), imageNumber, imageScale);
  EXPECT_EQ(imageNumber, 80);
  EXPECT_EQ(imageScale, 0.5f);
  // The bytes spell 80, CR LF, 0.500000000, CR LF: 4 + 11 + 2 = 17. They are given as numbers so
  // that no text conversion can hide a changed line ending, and the length is passed because the
  // array has no terminating zero.
  const unsigned char expected[] = {0x38, 0x30, 0x0D, 0x0A, 0x30, 0x2E, 0x35, 0x30, 0x30,
                                    0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x0D, 0x0A};
  EXPECT_EQ(ReadBytes(FilePath()), std::string(reinterpret_cast<const char*>(expected), 17));
}

TEST_F(SettingsFileTest, ReadsEveryOddFileWithoutComplaint) {
  const float infinity = std::numeric_limits<float>::infinity();
  // Parsing stops at the first character that does not fit, and a line without a number gives 0,
  // not the default. A dollar sign marks hexadecimal, so $50 is 5 * 16 = 80, and a percent sign
  // marks binary, so %101 is 5. 4294967376 is 2^32 + 80 and wraps to 80. With a lone carriage
  // return "80\r0.5..." becomes one line starting with 800. 1e39 is beyond the largest float and
  // reads as infinity.
  const struct {
    std::string bytes;
    int32_t imageNumber;
    float imageScale;
  } cases[] = {
      {"", 0, 0.0f},
      {"80\r\n", 80, 0.0f},
      {"80", 80, 0.0f},
      {"80\n0.25\n", 80, 0.25f},
      {"80\r0.500000000\r", 800, 0.0f},
      {"  80 word\r\n0.75x\r\n", 80, 0.75f},
      {"$50\r\n0.5\r\n", 80, 0.5f},
      {"+80\r\n0.5\r\n", 80, 0.5f},
      {"%101\r\n0.5\r\n", 5, 0.5f},
      {"-3\r\n-0.5\r\n", -3, -0.5f},
      {"\xEF\xBB\xBF"
       "80\r\n0.5\r\n",
       0, 0.5f},
      {std::string("8\0"
                   "0.25\n9\n",
                   9),
       8, 0.25f},
      {"4294967376\r\n0.5\r\n", 80, 0.5f},
      {"80\r\n1e39\r\n", 80, infinity},
      {"80\r\n1e-5\r\n", 80, 0.00001f},
  };
  for (const auto& c : cases) {
    WriteBytes(FilePath(), c.bytes);
    // Seven is neither a default nor an expected result, so a value that ReadCFG failed to set
    // would show up.
    int32_t imageNumber = 7;
    float imageScale = 7.0f;
    ReadCFG(AppOnly(), imageNumber, imageScale);
    EXPECT_EQ(imageNumber, c.imageNumber) << '"' << c.bytes << '"';
    EXPECT_EQ(BitsOf(imageScale), BitsOf(c.imageScale)) << '"' << c.bytes << '"';
    EXPECT_EQ(ReadBytes(FilePath()), c.bytes) << "reading must not rewrite the file";
  }
}

TEST_F(SettingsFileTest, EverySliderSizeComesBackByteForByte) {
  for (int p = 1; p <= 30; ++p) {
    // The sizes run from 1/15 to 2, and most of them have no exact binary form. They survive
    // because the file holds nine significant digits, enough to restore any finite float exactly.
    const float size = static_cast<float>(p) / 15.0f;
    WriteCFG(AppOnly(), p, size);
    const std::string written = ReadBytes(FilePath());
    int32_t imageNumber = 0;
    float imageScale = 0.0f;
    ReadCFG(AppOnly(), imageNumber, imageScale);
    EXPECT_EQ(imageNumber, p);
    EXPECT_EQ(BitsOf(imageScale), BitsOf(size)) << p;
    // Saving what was just read must give the same text, so opening and confirming the settings
    // repeatedly cannot make the size drift.
    WriteCFG(AppOnly(), imageNumber, imageScale);
    EXPECT_EQ(ReadBytes(FilePath()), written) << p;
  }
}

TEST_F(SettingsFileTest, WritesTheExtremeValuesExactly) {
  // The smallest int32 has no positive counterpart, so code that negates it before printing would
  // overflow. The float nearest to 0.00001 lies slightly below it, hence 9.99999975, and the
  // exponent is written with three digits on each platform.
  WriteCFG(AppOnly(), std::numeric_limits<int32_t>::min(), 0.00001f);
  EXPECT_EQ(ReadBytes(FilePath()), "-2147483648\r\n9.99999975e-006\r\n");
}

TEST_F(SettingsFileTest, WritesTheDefaultSizeInPlaceOfANonFiniteOne) {
  const float nonFinite[] = {std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
  for (const float size : nonFinite) {
    // Only the size is replaced by the default; the number 12 beside it is still saved.
    WriteCFG(AppOnly(), 12, size);
    EXPECT_EQ(ReadBytes(FilePath()), "12\r\n0.500000000\r\n") << size;
  }
}

#ifndef _WIN32
// A file-size limit of four bytes makes the write fail part way, after the temporary file exists.
TEST_F(SettingsFileTest, AWriteThatFailsPartWayLeavesThePreviousFileAndNoTemporaryFile) {
  WriteBytes(FilePath(), "33\r\n0.25\r\n");
  // The folder must belong to the child's user. Otherwise the write could fail for lack of
  // permission, before the size limit comes into play, and the test would prove nothing.
  ASSERT_TRUE(HandToOrdinaryUser(directory_.Path()));
  const std::optional<std::string> outcome = RunAsOrdinaryUser([this] {
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead, and that is the path under test.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fourBytes{4, 4};
    setrlimit(RLIMIT_FSIZE, &fourBytes);
    return std::string(WriteSettingsFile(FilePath(), 44, 1.5f) ? "written" : "failed");
  });
  EXPECT_EQ(outcome, "failed");
  EXPECT_EQ(ReadBytes(FilePath()), "33\r\n0.25\r\n");
  // One entry in the folder means that the partly written temporary file was removed; the check
  // before it shows that the old settings are still complete.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}
#endif

// A line far longer than any the program writes is no setting: it, and what follows it, reads as
// the default, after a few KB at most.
TEST_F(SettingsFileTest, AnOverlongLineGivesTheDefault) {
  const std::string longLine(8192, '9');
  // In the first row the size would be a valid 0.25, yet 0.5 is expected, because reading does not
  // resume after an overlong line. In the other two the number 12 was read before the long line
  // and is kept. An empty or missing line differs from this: it gives 0.
  const struct {
    std::string bytes;
    int32_t imageNumber;
    float imageScale;
  } cases[] = {
      {longLine + "\r\n0.25\r\n", 80, 0.5f},
      {"12\r\n" + longLine + "\r\n", 12, 0.5f},
      {"12\r\n0." + longLine + "\r\n", 12, 0.5f},
  };
  for (const auto& c : cases) {
    WriteBytes(FilePath(), c.bytes);
    int32_t imageNumber = 7;
    float imageScale = 7.0f;
    ReadCFG(AppOnly(), imageNumber, imageScale);
    EXPECT_EQ(imageNumber, c.imageNumber);
    EXPECT_EQ(imageScale, c.imageScale);
    EXPECT_EQ(ReadBytes(FilePath()), c.bytes) << "reading must not rewrite the file";
  }
}

#ifndef _WIN32
// A settings file of one 1 GB line, read with little memory to spare: the start neither aborts
// nor runs out. The limit is set in a child on top of what it has mapped already (the address
// sanitizer's shadow is many terabytes of address space).
TEST_F(SettingsFileTest, AOneGigabyteLineIsNotReadWhole) {
  {
    // 1024 chunks of 1 MiB make 1 GiB without a single newline. The file is written in pieces so
    // the test itself needs little memory, and it is closed before the child starts so the data is
    // out of the buffer.
    std::FILE* file = std::fopen(FilePath().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string chunk(1 << 20, '8');
    for (int i = 0; i < 1024; ++i) {
      ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), file), chunk.size());
    }
    ASSERT_EQ(std::fclose(file), 0);
  }
  const std::optional<std::string> outcome = RunAsOrdinaryUser([this] {
    // The first number in statm is the size of the process's address space in pages, so it is
    // multiplied by the page size to get bytes.
    unsigned long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) {
      return std::string("no statm");
    }
    std::fclose(statm);
    const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    // The child gets 256 MiB on top of what is mapped, a quarter of the line's length, so reading
    // the line whole could not succeed.
    const rlim_t limit = mapped + (rlim_t{256} << 20);
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0) {
      return std::string("no limit");
    }
    int32_t imageNumber = 7;
    float imageScale = 7.0f;
    ReadCFG(AppOnly(), imageNumber, imageScale);
    return std::to_string(imageNumber) + " " + std::to_string(imageScale);
  });
  // The large file is deleted before the result is checked, so it is gone whatever the outcome.
  // The expected text is the two defaults, with the six decimals that to_string prints.
  std::filesystem::remove(FilePath());
  EXPECT_EQ(outcome, "80 0.500000");
}
#endif

TEST_F(SettingsFileTest, ASuccessfulWriteLeavesOnlyTheFile) {
  WriteBytes(FilePath(), "33\r\n0.25\r\n");
  // The new size is written as 1.50000000, nine significant digits, though the old file had a
  // shorter form: nothing of the old formatting is carried over.
  EXPECT_TRUE(WriteSettingsFile(FilePath(), 44, 1.5f));
  EXPECT_EQ(ReadBytes(FilePath()), "44\r\n1.50000000\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace settings
