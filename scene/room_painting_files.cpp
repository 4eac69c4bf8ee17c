/*
 * Builds the cache's file names, recognises them again and picks the ones to delete.
 * ParsePaintingName mirrors the two path functions, so a change to the name format has to be made
 * on both sides, or pruning passes over the new files. PaintingsToRemove decides from the entries
 * and the time alone; PrunePaintingCache lists the folder, asks it and deletes what it names.
 */
#include "scene/room_painting_files.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <optional>
#include <string_view>

#include "platform/graphics/painted_level.h"

namespace glimmerfall {

namespace {

constexpr const char* kPartialSuffix = ".part";

std::string PainterVersion() {
  // The version is the two characters at offset 6 of the painting magic. They have to be digits,
  // because ParsePaintingName rejects a name with anything else there.
  return std::string(platform::graphics::kPaintingMagic + 6, 2);
}

bool AllDigits(std::string_view text) {
  // The cast matters because isdigit is undefined for negative char values. Empty text passes, so
  // PixelCount tests for it separately.
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A pixel count as RoomPaintingPath writes it: no sign, no leading zero.
bool PixelCount(std::string_view text) {
  return !text.empty() && text.size() <= 6 && text[0] != '0' && AllDigits(text);
}

bool TakeSuffix(std::string_view* text, std::string_view suffix) {
  if (text->size() < suffix.size() || text->substr(text->size() - suffix.size()) != suffix) {
    return false;
  }
  text->remove_suffix(suffix.size());
  return true;
}

struct PaintingName {
  std::string version;
  bool partial = false;
};

// Exactly the names RoomPaintingPath and PartialPaintingPath make, of any painter version
// ("room-01-1920x1080.rgb", "room-01-1920x1080.rgb.part"); none for any other name.
std::optional<PaintingName> ParsePaintingName(std::string_view name) {
  constexpr std::string_view kPrefix = "room-";
  PaintingName parsed;
  // The outer suffix has to go first: "room-01-1920x1080.rgb.part" loses ".part", then ".rgb",
  // then "room-", which leaves "01-1920x1080".
  parsed.partial = TakeSuffix(&name, kPartialSuffix);
  if (!TakeSuffix(&name, ".rgb") || name.substr(0, kPrefix.size()) != kPrefix) {
    return std::nullopt;
  }
  name.remove_prefix(kPrefix.size());
  // The length test comes first so that name[2] here and substr(3) below stay in range.
  if (name.size() < 3 || name[2] != '-' || !AllDigits(name.substr(0, 2))) {
    return std::nullopt;
  }
  parsed.version = std::string(name.substr(0, 2));
  const std::string_view size = name.substr(3);
  const std::size_t x = size.find('x');
  // The split is at the first x; a second one, as in "1920x10x80", fails the digit test.
  if (x == std::string_view::npos || !PixelCount(size.substr(0, x)) ||
      !PixelCount(size.substr(x + 1))) {
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::string RoomPaintingPath(const std::string& folder, int width, int height) {
  return folder + "/room-" + PainterVersion() + "-" + std::to_string(width) + "x" +
         std::to_string(height) + ".rgb";
}

std::string PartialPaintingPath(const std::string& path) {
  return path + kPartialSuffix;
}

std::vector<std::string> PaintingsToRemove(std::vector<platform::CacheEntry> entries,
                                           int64_t nowSeconds) {
  const std::string version = PainterVersion();
  std::vector<std::string> removed;
  std::vector<platform::CacheEntry> kept;
  for (platform::CacheEntry& entry : entries) {
    const std::optional<PaintingName> parsed = ParsePaintingName(entry.name);
    if (!parsed) {
      continue;
    }
    // A partial file is never kept: one in use is a painter's, still writing it.
    const int64_t idle = nowSeconds - entry.usedSeconds;
    // Being in use outranks every other reason, so an older painter's file idle for nine minutes
    // is kept for now. Versions compare correctly as text because both have two digits. A use time
    // in the future gives a negative idle time and counts as in use.
    if (idle >= CachePruning::kInUseSeconds &&
        (parsed->partial || parsed->version < version || idle >= CachePruning::kUnusedSeconds)) {
      removed.push_back(entry.name);
    } else if (!parsed->partial) {
      kept.push_back(std::move(entry));
    }
  }
  // Oldest first, with the name settling ties, so the loop below can stop at the first entry it
  // must keep.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
    return a.usedSeconds != b.usedSeconds ? a.usedSeconds < b.usedSeconds : a.name < b.name;
  });
  uint64_t bytes = 0;
  for (const platform::CacheEntry& entry : kept) {
    bytes += entry.size;
  }
  std::size_t count = kept.size();
  for (const platform::CacheEntry& entry : kept) {
    // Both bounds must hold. Ten idle paintings of 25 MiB make 250 MiB; removing the two oldest
    // leaves 8 and 200 MiB, which is exactly on both limits, and the loop stops.
    if ((count <= CachePruning::kMostPaintings && bytes <= CachePruning::kMostBytes) ||
        nowSeconds - entry.usedSeconds < CachePruning::kInUseSeconds) {
      break;  // within bounds, or the rest (newer) are in use
    }
    removed.push_back(entry.name);
    --count;
    bytes -= entry.size;
  }
  return removed;
}

void PrunePaintingCache(const std::string& folder) {
  const auto now = static_cast<int64_t>(std::time(nullptr));
  for (const std::string& name : PaintingsToRemove(platform::CacheFolderEntries(folder), now)) {
    platform::RemoveCacheEntry(folder, name);
  }
}

}  // namespace glimmerfall
