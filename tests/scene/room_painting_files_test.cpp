// Clearing out the painting cache: what goes (partial files left behind, older painters'
// paintings, sizes long unused, the least recently used over the bounds) and what never does
// (names the program does not write, anything in use).
#include "scene/room_painting_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace glimmerfall {
namespace {

constexpr int64_t kNow = int64_t{1} << 31;
constexpr int64_t kMinute = 60;
constexpr int64_t kDay = 24 * 3600;
constexpr uint64_t k4kBytes = 3840ull * 2160 * 3 + 16;

platform::CacheEntry Entry(const std::string& name, int64_t idleSeconds, uint64_t size = k4kBytes) {
  return {name, size, kNow - idleSeconds};
}

bool Removed(const std::vector<std::string>& removed, const std::string& name) {
  return std::find(removed.begin(), removed.end(), name) != removed.end();
}

TEST(RoomPaintingFiles, NamesMatchWhatIsCleared) {
  EXPECT_EQ(RoomPaintingPath("/c", 3840, 2160), "/c/room-01-3840x2160.rgb");
  EXPECT_EQ(PartialPaintingPath("/c/room-01-3840x2160.rgb"), "/c/room-01-3840x2160.rgb.part");
  // Both names of an older version go once they are not in use; this version's painting stays.
  const auto removed = PaintingsToRemove(
      {Entry("room-00-3840x2160.rgb", kDay), Entry("room-01-3840x2160.rgb.part", kDay),
       Entry("room-01-3840x2160.rgb", kDay)},
      kNow);
  EXPECT_EQ(removed,
            (std::vector<std::string>{"room-00-3840x2160.rgb", "room-01-3840x2160.rgb.part"}));
}

TEST(RoomPaintingFiles, EachFileByItsNameAndAge) {
  struct Case {
    const char* name;
    int64_t idle;
    bool removed;
  };
  const Case cases[] = {
      {"room-01-1920x1080.rgb", 59 * kDay, false},
      {"room-01-1920x1080.rgb", 61 * kDay, true},  // unused for 60 days
      {"room-01-1920x1080.rgb", -kDay, false},     // a clock set back: as if used now
      {"room-00-1920x1080.rgb", 11 * kMinute, true},
      {"room-00-1920x1080.rgb", 5 * kMinute, false},  // an older run may be reading it
      {"room-02-1920x1080.rgb", 30 * kDay, false},    // a newer painter's, not ours to judge
      {"room-02-1920x1080.rgb", 61 * kDay, true},
      {"room-01-1920x1080.rgb.part", 11 * kMinute, true},  // its painter is gone
      {"room-01-1920x1080.rgb.part", 1 * kMinute, false},  // being written
      // Names the program never writes stay, however old.
      {"room-01-1920x1080.rgb.bak", 90 * kDay, false},
      {"room-1-1920x1080.rgb", 90 * kDay, false},
      {"room-01-1920x1080.png", 90 * kDay, false},
      {"xroom-01-1920x1080.rgb", 90 * kDay, false},
      {"room-01-1920x1080.rgbx", 90 * kDay, false},
      {"room-01-x1080.rgb", 90 * kDay, false},
      {"notes.txt", 90 * kDay, false},
  };
  for (const Case& c : cases) {
    const auto removed = PaintingsToRemove({Entry(c.name, c.idle)}, kNow);
    EXPECT_EQ(Removed(removed, c.name), c.removed) << c.name << " idle " << c.idle;
  }
}

TEST(RoomPaintingFiles, TheLeastRecentlyUsedGoFirstOverTheBounds) {
  // Ten small paintings: the two used longest ago go, down to eight.
  std::vector<platform::CacheEntry> small;
  for (int k = 1; k <= 10; ++k) {
    small.push_back(Entry("room-01-" + std::to_string(1000 + k) + "x768.rgb", k * kDay, 1000));
  }
  EXPECT_EQ(PaintingsToRemove(small, kNow),
            (std::vector<std::string>{"room-01-1010x768.rgb", "room-01-1009x768.rgb"}));
  // Three 8K paintings are 300 MB: the oldest goes, whatever order they are listed in.
  const uint64_t k8kBytes = 7680ull * 4320 * 3 + 16;
  EXPECT_EQ(PaintingsToRemove({Entry("room-01-7680x4320.rgb", 2 * kDay, k8kBytes),
                               Entry("room-01-7680x4321.rgb", 9 * kDay, k8kBytes),
                               Entry("room-01-7680x4322.rgb", 5 * kDay, k8kBytes)},
                              kNow),
            std::vector<std::string>{"room-01-7680x4321.rgb"});
  // Paintings in use count towards the bounds but are never removed for them.
  EXPECT_EQ(PaintingsToRemove({Entry("room-01-7680x4320.rgb", 1 * kMinute, k8kBytes),
                               Entry("room-01-7680x4321.rgb", 2 * kMinute, k8kBytes),
                               Entry("room-01-7680x4322.rgb", 3 * kMinute, k8kBytes)},
                              kNow),
            std::vector<std::string>{});
  EXPECT_EQ(PaintingsToRemove({Entry("room-01-7680x4320.rgb", 1 * kMinute, k8kBytes),
                               Entry("room-01-7680x4321.rgb", 2 * kMinute, k8kBytes),
                               Entry("room-01-3840x2160.rgb", 3 * kDay),
                               Entry("room-01-7680x4322.rgb", 2 * kDay, k8kBytes)},
                              kNow),
            (std::vector<std::string>{"room-01-3840x2160.rgb", "room-01-7680x4322.rgb"}));
}

}  // namespace
}  // namespace glimmerfall
