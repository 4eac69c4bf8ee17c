/*
 * Answers the painting command line: it parses the size, paints, writes a partial file and renames
 * that to the requested path, so the path itself never receives a half-written painting. The
 * status is 2 for a size that does not parse, 1 when painting or storing fails and 0 after the
 * rename.
 */
#include "app/paint_room.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "platform/graphics/painted_level.h"
#include "platform/support/child_process.h"
#include "platform/support/painting_cache.h"
#include "scene/room_painting.h"
#include "scene/room_painting_files.h"
#include "tools/artgen/photograph.h"

namespace glimmerfall {

namespace {

// Another painter of the same size may be writing its file this moment: its partial file goes
// within a second, so a short wait settles who writes.
std::FILE* CreatePartialFile(const std::string& path) {
  // Fifty tries with 200 ms after each give up after about ten seconds.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (std::FILE* file = platform::CreateCacheFile(path)) {
      return file;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return nullptr;
}

}  // namespace

std::optional<int> AnswerPaintRoom(const std::vector<std::string>& arguments) {
  if (arguments.size() != 4 || arguments[1] != kPaintRoomSwitch) {
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  if (!artgen::ParseRoomSize(arguments[2], &width, &height)) {
    return 2;
  }
  platform::LowerToBackground();
  try {
    const artgen::RgbImage painting = artgen::PaintPhotograph(width, height);
    const std::string& path = arguments[3];
    const std::string partial = PartialPaintingPath(path);
    std::FILE* file = CreatePartialFile(partial);
    if (file == nullptr) {
      return 1;
    }
    const bool written =
        platform::graphics::WritePainting(file, width, height, painting.bytes.data());
    // Closing comes first so that it happens even after a failed write; it can also report a late
    // write error, which must prevent the rename.
    if (std::fclose(file) != 0 || !written || !platform::RenameCacheFile(partial, path)) {
      std::remove(partial.c_str());
      return 1;
    }
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
}

}  // namespace glimmerfall
