// The photograph painted for a screen: found in the painting cache after the first seconds, read
// in slices over a few frames and swapped in; the stock photograph stays when the cache holds
// nothing that passes the checks.
#include "scene/room_painting.h"

#include <gtest/gtest.h>

// The cache's checks and the environment are POSIX's here; Windows has its own cache folder.
#ifndef _WIN32
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gfx/artwork.h"
#include "platform/graphics/painted_level.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "platform/support/painting_cache.h"
#include "scene/scene.h"
#include "scene/sprite.h"
#include "tests/common/temp_directory.h"

namespace glimmerfall {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class RoomPaintingTest : public ::testing::Test {
 protected:
  RoomPaintingTest()
      : services_(std::make_unique<platform::HeadlessBackend>()), surface_(kWidth, kHeight) {
    spriteList.reset();
    setenv("XDG_CACHE_HOME", home_.Path().c_str(), 1);
    gfx::RegisterArtwork(services_.get().resources);
    services_.get().drawing.SetCurrentSurface(&surface_);
    scene_.screenWidth = kWidth;
    scene_.screenHeight = kHeight;
    scene_.paintsRoomForSurface = true;
  }
  ~RoomPaintingTest() override { spriteList.reset(); }

  platform::HeadlessBackend& Backend() {
    return static_cast<platform::HeadlessBackend&>(*services_.get().backend);
  }
  // A painting of a plain pattern where the cache expects the room of this size.
  void CachePainting(mode_t mode) {
    const auto folder = platform::PaintingCacheFolder();
    ASSERT_TRUE(folder);
    const std::string path = RoomPaintingPath(*folder, kWidth, kHeight);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::vector<uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (std::size_t k = 0; k < rgb.size(); ++k) {
      rgb[k] = static_cast<uint8_t>(k % 251);
    }
    ASSERT_TRUE(platform::graphics::WritePainting(file, kWidth, kHeight, rgb.data()));
    std::fclose(file);
    chmod(path.c_str(), mode);
    pattern_.resize(rgb.size() / 3);
    for (int y = 0; y < kHeight; ++y) {
      platform::graphics::OpaqueTexelsOf(rgb.data() + y * kWidth * 3, kWidth,
                                         pattern_.data() + y * kWidth);
    }
  }
  // Draws frames every 16 ms until `ms` have gone by; how many drew with the painting in.
  int DrawFor(uint32_t ms) {
    int painted = 0;
    for (uint32_t t = 0; t < ms; t += 16) {
      Backend().SleepUntil(Backend().Milliseconds() + 16);
      scene_.Draw();
      painted += scene_.imageback->DenserLevels() > 0 ? 1 : 0;
    }
    return painted;
  }

  // A small file in the cache folder, last written `hours` ago.
  std::string CacheFile(const std::string& name, int hours) {
    const std::string path = *platform::PaintingCacheFolder() + "/" + name;
    WriteBytes(path, "x");
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
    return path;
  }

  TempDirectory home_;
  platform::ScopedServices services_;
  platform::graphics::Surface surface_;
  Scene scene_;
  std::vector<uint32_t> pattern_;
};

TEST_F(RoomPaintingTest, TheCachedPaintingIsSwappedInAfterTheFirstSeconds) {
  CachePainting(0600);
  scene_.Initialise(0);
  const platform::graphics::ImageRef stock = scene_.imageback;
  EXPECT_EQ(DrawFor(RoomPainting::kSettleMs - 100), 0);
  // One frame finds the file, the next reads it.
  EXPECT_GT(DrawFor(200), 0);
  ASSERT_EQ(scene_.imageback->DenserLevels(), 1);
  EXPECT_EQ(scene_.imageback->FrameWidth(), 800);
  surface_.FinishFrame();
  const std::vector<uint32_t> shown(surface_.Pixels(), surface_.Pixels() + kWidth * kHeight);
  for (std::size_t k = 0; k < shown.size(); k += 997) {
    ASSERT_EQ(shown[k], pattern_[k] & 0xFFFFFF) << k;
  }
  // A sibling for another monitor starts from the stock photograph.
  EXPECT_EQ(scene_.Sibling()->imageback, stock);
  // Initialising again at the same size keeps the painting.
  scene_.Initialise(0);
  EXPECT_EQ(scene_.imageback->DenserLevels(), 1);
}

TEST_F(RoomPaintingTest, OnceThePaintingIsInTheCacheIsClearedOfWhatNoRunUses) {
  CachePainting(0600);
  const auto folder = platform::PaintingCacheFolder();
  const std::string own = RoomPaintingPath(*folder, kWidth, kHeight);
  std::filesystem::last_write_time(
      own, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 90));
  const std::string older = CacheFile("room-00-1024x768.rgb", 24);
  const std::string left = CacheFile("room-01-1920x1080.rgb.part", 2);
  const std::string foreign = CacheFile("notes.txt", 24 * 90);
  scene_.Initialise(0);
  DrawFor(RoomPainting::kSettleMs - 100);
  EXPECT_TRUE(std::filesystem::exists(older)) << "nothing is touched in the first seconds";
  DrawFor(200);
  ASSERT_EQ(scene_.imageback->DenserLevels(), 1);
  // The painting just used was marked used before the clearing, so its 90 days do not count.
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_FALSE(std::filesystem::exists(older));
  EXPECT_FALSE(std::filesystem::exists(left));
  EXPECT_TRUE(std::filesystem::exists(foreign));
}

TEST_F(RoomPaintingTest, GiftsTakeTheDenserSheetAfterTheFirstSecondsToo) {
  scene_.imageScale = 2.0f;  // gifts 72 px across at 1024x768
  scene_.Initialise(5);
  ASSERT_TRUE(scene_.image);
  EXPECT_EQ(scene_.image->DenserLevels(), 0) << "today's sheet for the first frames";
  DrawFor(RoomPainting::kSettleMs + 100);
  EXPECT_EQ(scene_.image->DenserLevels(), 1);
  for (const auto& sprite : *spriteList) {
    EXPECT_EQ(sprite->image, scene_.image);
  }
}

TEST_F(RoomPaintingTest, ACachedFileOthersMayWriteIsNeverShown) {
  CachePainting(0666);
  const std::string left = CacheFile("room-01-1024x768.rgb.part", 2);
  // Nor is a painter started: the headless backend names no program that exists.
  scene_.Initialise(0);
  EXPECT_EQ(DrawFor(RoomPainting::kSettleMs + 1000), 0);
  EXPECT_FALSE(std::filesystem::exists(left)) << "the cache is cleared when no painting comes";
}

TEST_F(RoomPaintingTest, TheStockPhotographFillsSmallSurfacesAndScenesThatDoNotAsk) {
  CachePainting(0600);
  scene_.paintsRoomForSurface = false;
  scene_.Initialise(0);
  EXPECT_EQ(DrawFor(RoomPainting::kSettleMs + 1000), 0);
  EXPECT_EQ(RoomPainting::For(800, 600, "/bin/false", 0), nullptr);
  EXPECT_NE(RoomPainting::For(801, 600, "/bin/false", 0), nullptr);
}

}  // namespace
}  // namespace glimmerfall
#endif
