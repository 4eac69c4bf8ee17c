#pragma once
// The names the room's paintings are kept under in the painting cache, and clearing out those no
// run will use again: without it the folder keeps a painting for every painter version and every
// screen size the user ever had (25 MB each at 4K).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/support/painting_cache.h"

namespace glimmerfall {

// The cache file of the room painted at width x height, in the given folder.
std::string RoomPaintingPath(const std::string& folder, int width, int height);

// Where a painter writes that file before giving it its name in one step.
std::string PartialPaintingPath(const std::string& path);

struct CachePruning {
  // A file written or used this recently may be in a run's or a painter's hands now.
  static constexpr int64_t kInUseSeconds = 10 * 60;
  static constexpr int64_t kUnusedSeconds = 60 * 24 * 3600;
  static constexpr std::size_t kMostPaintings = 8;
  static constexpr uint64_t kMostBytes = uint64_t{200} << 20;
};

// The names among `entries` to remove at `nowSeconds`: partial files a painter left when it ended
// early; paintings by an older painter, which this one never reads; paintings unused for
// kUnusedSeconds; then the least recently used until at most kMostPaintings and kMostBytes are
// left. Only names this program writes are chosen, and never one written or used in the last
// kInUseSeconds (so the bounds may be passed while many are in use).
std::vector<std::string> PaintingsToRemove(std::vector<platform::CacheEntry> entries,
                                           int64_t nowSeconds);

// Removes those from the folder now.
void PrunePaintingCache(const std::string& folder);

}  // namespace glimmerfall
