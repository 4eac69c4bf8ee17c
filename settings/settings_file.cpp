/*
 * Loads and stores the gift count and gift size as two lines of text, in a file beside the
 * executable or a per-user one. Reading works out a list of candidate paths afresh on each call
 * and stops at the first that opens. When none does, the values passed in are written out, so that
 * a later run can find them. Writing reports nothing to the caller, even when its last attempt
 * fails.
 */
#include "settings/settings_file.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/support/atomic_replace.h"
#include "platform/support/file_stream.h"
#include "scene/scene.h"
#include "settings/text_conversion.h"

namespace settings {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Paths are UTF-8 on every system; a plain string would be read in Windows' ANSI code page.
std::filesystem::path FileSystemPath(const std::string& path) {
  return std::filesystem::u8path(path);
}

// A time that cannot be read, as for a missing file, makes the answer false, and so do equal
// times. The error codes keep last_write_time from throwing for such files.
bool ModifiedLater(const std::string& path, const std::string& than) {
  std::error_code pathError;
  std::error_code thanError;
  const auto pathTime = std::filesystem::last_write_time(FileSystemPath(path), pathError);
  const auto thanTime = std::filesystem::last_write_time(FileSystemPath(than), thanError);
  return !pathError && !thanError && pathTime > thanTime;
}

std::vector<std::string> ReadOrder(const SettingsLocation& location) {
  if (!location.besideExecutable) {
    if (location.userDirectory.empty()) {
      // With no candidates ReadCFG goes straight to WriteCFG, which returns without writing for
      // the same location.
      return {};
    }
    return {SettingsPath(location.userDirectory)};
  }
  const std::string appFile = SettingsPath(location.appDirectory);
  if (location.userDirectory.empty()) {
    return {appFile};
  }
  const std::string userFile = SettingsPath(location.userDirectory);
  if (ModifiedLater(userFile, appFile)) {
    return {userFile, appFile};
  }
  // Also the order when just one of the two files exists, since the comparison then gives false;
  // the missing one is passed over when it fails to open.
  return {appFile, userFile};
}

}  // namespace

bool ReadSettingsFile(const std::string& path, int32_t& imageNumber, float& imageScale) {
  platform::FileStream stream;
  if (!stream.OpenRead(path)) {
    return false;
  }
  imageNumber = TextToInt(stream.ReadLine());
  imageScale = TextToFloat(stream.ReadLine());
  return true;
}

bool WriteSettingsFile(const std::string& path, int32_t imageNumber, float imageScale) {
  const float writtenScale =
      std::isfinite(imageScale) ? imageScale : glimmerfall::Scene::kDefaultImageScale;
  return platform::ReplaceFileContent(
      path, IntToText(imageNumber) + kLineEnd + SizeToText(writtenScale) + kLineEnd);
}

void ReadCFG(const SettingsLocation& location, int32_t& imageNumber, float& imageScale) {
  for (const std::string& path : ReadOrder(location)) {
    if (ReadSettingsFile(path, imageNumber, imageScale)) {
      return;
    }
  }
  // Reached only when no candidate opened, so both values are still the caller's.
  WriteCFG(location, imageNumber, imageScale);
}

void CreateUserFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(FileSystemPath(folder), ignored);
}

void WriteCFG(const SettingsLocation& location, int32_t imageNumber, float imageScale) {
  // The flag is tested first: with an empty appDirectory, SettingsPath would name a file in the
  // root folder.
  if (location.besideExecutable &&
      WriteSettingsFile(SettingsPath(location.appDirectory), imageNumber, imageScale)) {
    return;
  }
  if (location.userDirectory.empty()) {
    return;
  }
  CreateUserFolder(location.userDirectory);
  WriteSettingsFile(SettingsPath(location.userDirectory), imageNumber, imageScale);
}

}  // namespace settings
