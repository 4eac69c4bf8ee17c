// The room painted for a screen, as the run shows it: the same room as the 800x600 reference at
// the screen's own density, objects at their proportions whatever the screen's shape, drawn 1:1,
// and damage tracking still giving the bytes of a full redraw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gfx/artwork.h"
#include "platform/graphics/png_decoder.h"
#include "platform/support/resource_store.h"
#include "tools/render/offscreen_scene.h"

namespace glimmerfall {
namespace {

using platform::graphics::TexelGrid;

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
  int Channel(int x, int y, int shift) const {
    return static_cast<int>((pixels[static_cast<std::size_t>(y) * width + x] >> shift) & 0xFF);
  }
};

TexelGrid CopyOf(const TexelGrid& grid) {
  return TexelGrid(grid.Width(), grid.Height(), grid.Texels());
}

// Frames of the real scene, damage-tracked or in full, with the painting shown or (none) the
// stock photograph stretched as before.
std::vector<Frame> Render(int width, int height, const TexelGrid* painting, int gifts, bool tracked,
                          int frames) {
  OffscreenScene offscreen(width, height, gifts, 0.5f, 5, tracked);
  if (painting != nullptr) {
    offscreen.scene().ShowPaintedRoom(CopyOf(*painting));
  }
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) {
    offscreen.RenderFrame();
    out.push_back({width, height, offscreen.backend().Screen()});
  }
  return out;
}

Frame ReferencePhotograph() {
  platform::ResourceStore store;
  gfx::RegisterArtwork(store);
  const auto bytes = platform::ReadLocator(store, platform::EmbeddedLocator(gfx::kPhotographEntry));
  const auto picture = platform::graphics::DecodePng(bytes->data(), bytes->size());
  Frame frame{picture->width, picture->height, picture->texels};
  for (uint32_t& pixel : frame.pixels) {
    pixel &= 0xFFFFFF;
  }
  return frame;
}

// How far the frame is from the reference room when the room it shows is read back with the
// frame's own mapping (the room's full height, centred across) but widened by `stretch`: the mean
// difference per channel over a grid of the reference's pixels, each against the mean of the
// frame's block that covers it.
double DistanceFromReference(const Frame& frame, const Frame& reference, double stretch) {
  const double k = frame.height / 600.0;
  const double left = 400.0 - frame.width / (2.0 * k);
  const int block = std::max(1, static_cast<int>(std::lround(k)));
  double sum = 0.0;
  long count = 0;
  for (int y = 2; y < 598; y += 3) {
    for (int x = 2; x < 798; x += 3) {
      const double roomX = 400.0 + (x + 0.5 - 400.0) * stretch;
      const int fx = static_cast<int>(std::floor((roomX - left) * k)) - block / 2;
      const int fy = static_cast<int>(std::floor((y + 0.5) * k)) - block / 2;
      if (fx < 0 || fy < 0 || fx + block > frame.width || fy + block > frame.height) {
        continue;
      }
      for (const int shift : {16, 8, 0}) {
        int total = 0;
        for (int by = 0; by < block; ++by) {
          for (int bx = 0; bx < block; ++bx) {
            total += frame.Channel(fx + bx, fy + by, shift);
          }
        }
        sum += std::fabs(static_cast<double>(total) / (block * block) -
                         reference.Channel(x, y, shift));
        ++count;
      }
    }
  }
  return sum / static_cast<double>(count);
}

class PaintedRoomFrames : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PaintedRoomFrames, ShowTheRoomAtTheScreensShapeAndDensity) {
  const auto [width, height] = GetParam();
  const TexelGrid painting = OffscreenScene::PaintedRoom(width, height);
  const Frame reference = ReferencePhotograph();

  // Without gifts the frame is the painting itself, texel for pixel.
  const Frame room = Render(width, height, &painting, 0, true, 1).back();
  const std::vector<uint32_t> texels = painting.Texels();
  ASSERT_EQ(room.pixels.size(), texels.size());
  for (std::size_t k = 0; k < room.pixels.size(); ++k) {
    ASSERT_EQ(room.pixels[k], texels[k] & 0xFFFFFF) << k;
  }

  // The same room as the reference, objects neither widened nor narrowed (a round one stays round
  // within 3 %): measured at 1920x1080, 2560x1080 and 3840x2160 the room is 3.2, 3.9 and 2.6
  // levels from the reference, read back widened or narrowed by 3 % about 11, and the stretched
  // photograph 28 to 35.
  const double own = DistanceFromReference(room, reference, 1.0);
  EXPECT_LT(own, 6.0) << "not the reference room";
  for (const double stretch : {0.94, 0.97, 1.03, 1.06}) {
    const double distance = DistanceFromReference(room, reference, stretch);
    EXPECT_GT(distance, 2.0 * own) << "stretch " << stretch;
  }
  // The stock photograph stretched over this screen, read the same way, is far from the room.
  const Frame stretched = Render(width, height, nullptr, 0, true, 1).back();
  const double stretchedDistance = DistanceFromReference(stretched, reference, 1.0);
  EXPECT_GT(stretchedDistance, 4.0 * own);

  // Gifts over it: damage tracking gives the bytes of full redraws.
  const std::vector<Frame> tracked = Render(width, height, &painting, 80, true, 4);
  const std::vector<Frame> full = Render(width, height, &painting, 80, false, 4);
  for (std::size_t i = 0; i < tracked.size(); ++i) {
    ASSERT_TRUE(tracked[i].pixels == full[i].pixels) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PaintedRoomFrames,
                         ::testing::Values(std::make_pair(1920, 1080), std::make_pair(2560, 1080),
                                           std::make_pair(3840, 2160)),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

TEST(ReferenceRoomFrame, At800By600IsTheReferencePhotograph) {
  const TexelGrid painting = OffscreenScene::PaintedRoom(800, 600);
  const Frame reference = ReferencePhotograph();
  EXPECT_TRUE(Render(800, 600, &painting, 0, true, 1).back().pixels == reference.pixels);
#ifndef _WIN32
  // So is the painting itself: the reference is the Linux painter's (Windows' C runtime rounds
  // some maths functions differently).
  std::vector<uint32_t> painted = painting.Texels();
  for (uint32_t& texel : painted) {
    texel &= 0xFFFFFF;
  }
  EXPECT_TRUE(painted == reference.pixels);
#endif
}

}  // namespace
}  // namespace glimmerfall
