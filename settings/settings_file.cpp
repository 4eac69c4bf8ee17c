/*
 * Loads and saves the gift count and size, choosing between a file beside the program and one in
 * the user's own folder. ReadCFG and WriteCFG both start from AppFileOf, which decides whether the
 * first file may be used and with what trust; that trust then goes along to each open or replace.
 * Reading tries the candidates in ReadOrder until one opens, while writing stops at the first file
 * that takes the values. When no file can be read, ReadCFG hands its values to WriteCFG.
 */
#include "settings/settings_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/support/atomic_replace.h"
#include "platform/support/file_stream.h"
#include "platform/support/regular_file.h"
#include "scene/scene.h"
#include "settings/text_conversion.h"

namespace settings {
namespace {

constexpr const char* kLineEnd = "\r\n";

// Paths are UTF-8 on every system; a plain string would be read in Windows' ANSI code page.
std::filesystem::path FileSystemPath(const std::string& path) {
  return std::filesystem::u8path(path);
}

// Strictly later, and only when both times can be read: a missing file on either side, or equal
// times, gives false, which leaves the file beside the program first in ReadOrder.
bool ModifiedLater(const std::string& path, const std::string& than) {
  std::error_code pathError;
  std::error_code thanError;
  const auto pathTime = std::filesystem::last_write_time(FileSystemPath(path), pathError);
  const auto thanTime = std::filesystem::last_write_time(FileSystemPath(than), thanError);
  return !pathError && !thanError && pathTime > thanTime;
}

// What the file beside the program may be used for. In a folder other users can write, only a
// regular file of the user's own counts: anything else there (a link, another user's file) is
// said once on stderr and left alone, and the per-user file serves instead.
struct AppFile {
  bool usable;
  platform::FileTrust trust;
};

AppFile AppFileOf(const SettingsLocation& location) {
  if (!location.besideExecutable) {
    return {false, platform::FileTrust::kFollowLinks};
  }
  if (!platform::OthersCanWrite(location.appDirectory)) {
    return {true, platform::FileTrust::kFollowLinks};
  }
  const std::string path = SettingsPath(location.appDirectory);
  if (!platform::RefusedInSharedFolder(path)) {
    return {true, platform::FileTrust::kOwnFileOnly};
  }
  // Static because one run gets here repeatedly: a ReadCFG that finds no file calls WriteCFG,
  // which asks AppFileOf again, and so does each later save.
  static bool said = false;
  if (!said) {
    said = true;
    std::fprintf(stderr,
                 "glimmerfall: %s is a link or another user's file in a folder others can write; "
                 "it is left alone, and the settings are kept in %s\n",
                 path.c_str(),
                 location.userDirectory.empty() ? "memory only"
                                                : SettingsPath(location.userDirectory).c_str());
  }
  return {false, platform::FileTrust::kOwnFileOnly};
}

struct ReadPlace {
  std::string path;
  platform::FileTrust trust;
};

std::vector<ReadPlace> ReadOrder(const SettingsLocation& location, const AppFile& appFile) {
  std::vector<ReadPlace> order;
  if (!location.userDirectory.empty()) {
    order.push_back({SettingsPath(location.userDirectory), platform::FileTrust::kFollowLinks});
  }
  if (appFile.usable) {
    const ReadPlace app{SettingsPath(location.appDirectory), appFile.trust};
    // Must be worked out before the insert, while the front is still the per-user file. With both
    // places in use, a newer per-user file gives {user, app}, otherwise {app, user}; with no user
    // directory the list is just {app}.
    const bool userFirst = !order.empty() && ModifiedLater(order.front().path, app.path);
    order.insert(userFirst ? order.end() : order.begin(), app);
  }
  return order;
}

}  // namespace

bool ReadSettingsFile(const std::string& path, int32_t& imageNumber, float& imageScale,
                      platform::FileTrust trust) {
  platform::FileStream stream;
  if (!stream.OpenRead(path, trust)) {
    return false;
  }
  const std::optional<std::string> countLine = stream.ReadLine();
  imageNumber = countLine ? TextToInt(*countLine) : glimmerfall::Scene::kDefaultImageNumber;
  const std::optional<std::string> sizeLine = stream.ReadLine();
  imageScale = sizeLine ? TextToFloat(*sizeLine) : glimmerfall::Scene::kDefaultImageScale;
  return true;
}

bool WriteSettingsFile(const std::string& path, int32_t imageNumber, float imageScale,
                       platform::FileTrust trust) {
  const float writtenScale =
      std::isfinite(imageScale) ? imageScale : glimmerfall::Scene::kDefaultImageScale;
  // A count of 7 and a size of 0.5 give "7\r\n0.500000000\r\n".
  return platform::ReplaceFileContent(
      path, IntToText(imageNumber) + kLineEnd + SizeToText(writtenScale) + kLineEnd, trust);
}

// The caller must set both values beforehand, since they stay as they are and are written out when
// no place can be read.
void ReadCFG(const SettingsLocation& location, int32_t& imageNumber, float& imageScale) {
  for (const ReadPlace& place : ReadOrder(location, AppFileOf(location))) {
    if (ReadSettingsFile(place.path, imageNumber, imageScale, place.trust)) {
      return;
    }
  }
  WriteCFG(location, imageNumber, imageScale);
}

void CreateUserFolder(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(FileSystemPath(folder), ignored);
}

bool WriteCFG(const SettingsLocation& location, int32_t imageNumber, float imageScale) {
  const AppFile appFile = AppFileOf(location);
  if (appFile.usable && WriteSettingsFile(SettingsPath(location.appDirectory), imageNumber,
                                          imageScale, appFile.trust)) {
    return true;
  }
  if (location.userDirectory.empty()) {
    return false;
  }
  // Reached when the file beside the program is barred or could not be replaced. The file written
  // here is then normally the newer one, so ReadOrder puts it first until a later save beside the
  // program succeeds.
  CreateUserFolder(location.userDirectory);
  return WriteSettingsFile(SettingsPath(location.userDirectory), imageNumber, imageScale);
}

}  // namespace settings
