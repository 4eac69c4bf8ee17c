// The real scene rendered with damage tracking and in full must give the same bytes, frame by
// frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/render/offscreen_scene.h"

namespace glimmerfall {
namespace {

// Each step runs between two frames on both scenes alike.
using Step = void (*)(Scene&);

void CheckBothWays(int32_t width, int32_t height, int32_t gifts, float scale,
                   const std::vector<std::pair<int, Step>>& steps, int frames) {
  // One scene at a time owns the process's gift list, so render them in turn and keep the frames.
  std::vector<std::vector<uint32_t>> framesOf[2];
  for (int tracked = 0; tracked < 2; ++tracked) {
    OffscreenScene offscreen(width, height, gifts, scale, 77, tracked == 1);
    for (int frame = 0; frame < frames; ++frame) {
      for (const auto& [at, step] : steps) {
        if (at == frame) {
          step(offscreen.scene());
        }
      }
      offscreen.RenderFrame();
      // What reaches the screen, presented rectangle by rectangle, is the whole frame.
      const std::vector<uint32_t>& screen = offscreen.backend().Screen();
      const auto& s = offscreen.surface();
      ASSERT_TRUE(std::equal(screen.begin(), screen.end(), s.Pixels())) << "frame " << frame;
      framesOf[tracked].push_back(screen);
    }
  }
  for (int frame = 0; frame < frames; ++frame) {
    ASSERT_TRUE(framesOf[0][frame] == framesOf[1][frame]) << "frame " << frame;
  }
}

TEST(TrackedFrames, MatchFullRedrawsWithGiftsAddedRemovedAndResized) {
  const std::vector<std::pair<int, Step>> steps = {
      {5, [](Scene& s) { s.AdjustImageNumber(7); }},
      {9, [](Scene& s) { s.AdjustImageNumber(-12); }},
      {12, [](Scene& s) { s.imageScale = 2.0f; }},
      {15,
       [](Scene& s) {
         s.screenWidth -= 4;  // the scene's extent no longer matches the surface
         s.screenHeight -= 4;
       }},
  };
  CheckBothWays(333, 201, 40, 0.5f, steps, 20);
}

TEST(TrackedFrames, MatchFullRedrawsWhenGiftsHangOverEveryEdge) {
  // Big, fast gifts on a tiny surface spend most of their time clamped to an edge.
  CheckBothWays(37, 29, 60, 3.0f, {}, 25);
}

}  // namespace
}  // namespace glimmerfall
