// Feeds arbitrary bytes to the settings reading path as the settings file, then checks what the
// program relies on: the values written back read back the same (a non-finite size as the default
// size), a second write gives the same bytes, and the size text reads as C's strtod narrowed to a
// float wherever the two grammars agree.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "scene/scene.h"
#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "settings/text_conversion.h"

namespace {

// A directory of this process's own, removed when the process ends.
struct FuzzDirectory {
  FuzzDirectory() { std::filesystem::create_directories(location.appDirectory); }
  ~FuzzDirectory() { std::filesystem::remove_all(location.appDirectory); }

  const settings::SettingsLocation location{
      (std::filesystem::temp_directory_path() / ("glimmerfall-fuzz-" + std::to_string(::getpid())))
          .string(),
      ""};
};

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// strtod also reads hex numbers, infinities and NaNs, which the settings file does not.
void CompareWithStrtod(const std::string& text) {
  if (text.find_first_of("xXiInN") != std::string::npos) {
    return;
  }
  const float expected = static_cast<float>(std::strtod(text.c_str(), nullptr));
  Require(SameBits(settings::TextToFloat(text), expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzDirectory directory;
  const settings::SettingsLocation& location = directory.location;
  const std::string path = settings::SettingsPath(location.appDirectory);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  int32_t imageNumber = 0;
  float imageScale = 0.0f;
  settings::ReadCFG(location, imageNumber, imageScale);
  settings::WriteCFG(location, imageNumber, imageScale);
  const std::string written = ReadBytes(path);

  int32_t readNumber = 1;
  float readScale = 1.0f;
  settings::ReadCFG(location, readNumber, readScale);
  Require(readNumber == imageNumber);
  Require(SameBits(
      readScale, std::isfinite(imageScale) ? imageScale : glimmerfall::Scene::kDefaultImageScale));
  settings::WriteCFG(location, readNumber, readScale);
  Require(ReadBytes(path) == written);

  CompareWithStrtod(bytes);
  return 0;
}
