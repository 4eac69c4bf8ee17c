// The density each output's surface is drawn at: exact pixels at a fractional preferred scale
// through a viewport where the compositor offers both protocols, the integer buffer scale
// elsewhere.
#include <gtest/gtest.h>

#include "platform/wayland/logic/output_layout.h"
#include "platform/wayland/logic/surface_density.h"

namespace platform::wayland {
namespace {

TEST(SurfaceDensity, ChoosesByWhatTheCompositorOffers) {
  struct Case {
    const char* what;
    bool fractional;
    std::optional<int32_t> preferred120;
    int32_t outputScale;
    SurfaceDensity expected;
  } cases[] = {
      {"integer path at scale 1", false, std::nullopt, 1, {120, 1, false}},
      {"integer path at scale 2", false, std::nullopt, 2, {240, 2, false}},
      // A preferred scale without the protocols cannot arrive; were it kept, it must not count.
      {"integer path ignores a preferred scale", false, 180, 2, {240, 2, false}},
      {"1.25", true, 150, 2, {150, 1, true}},
      {"1.5, the output rounded up to 2", true, 180, 2, {180, 1, true}},
      {"fractional, integer preferred", true, 240, 2, {240, 1, true}},
      {"fractional, preferred below the output's", true, 120, 2, {120, 1, true}},
      {"fractional, none preferred yet", true, std::nullopt, 2, {240, 1, true}},
      {"fractional, a nonsense preference", true, 0, 1, {120, 1, true}},
      {"no output scale said", false, std::nullopt, 0, {120, 1, false}},
  };
  for (const Case& c : cases) {
    const SurfaceDensity got = ChooseDensity(c.fractional, c.preferred120, c.outputScale);
    EXPECT_EQ(got.scale120, c.expected.scale120) << c.what;
    EXPECT_EQ(got.bufferScale, c.expected.bufferScale) << c.what;
    EXPECT_EQ(got.viewport, c.expected.viewport) << c.what;
  }
}

// The buffer is the output's exact pixel size: the logical size times the scale over 120, rounded
// halfway away from zero.
TEST(SurfaceDensity, BufferIsTheOutputsPixelSizeAtFractionalScales) {
  struct Case {
    int32_t logicalWidth;
    int32_t logicalHeight;
    int32_t preferred120;
    int32_t width;
    int32_t height;
  } cases[] = {
      {1536, 864, 150, 1920, 1080},  // 1.25
      {1280, 720, 180, 1920, 1080},  // 1.5
      {427, 320, 180, 641, 480},     // 640.5 rounds up
      {333, 250, 150, 416, 313},     // 416.25 down, 312.5 up
  };
  for (const Case& c : cases) {
    const SurfaceDensity density = ChooseDensity(true, c.preferred120, 2);
    const WindowEdges rect =
        MonitorRect({100, 0, c.logicalWidth, c.logicalHeight}, density.scale120);
    EXPECT_EQ(rect.right - rect.left, c.width) << c.logicalWidth << " at " << c.preferred120;
    EXPECT_EQ(rect.bottom - rect.top, c.height) << c.logicalHeight << " at " << c.preferred120;
    EXPECT_EQ(rect.left, 100) << "the origin stays logical";
  }
}

}  // namespace
}  // namespace platform::wayland
