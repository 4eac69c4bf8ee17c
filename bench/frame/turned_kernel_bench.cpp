// The turned-gift kernel alone: the scene's gift sheet drawn turned by many angles, time per pixel
// sampled, into a destination that stays in the cache (warm) and into one spread over a 3840x2160
// surface, each draw landing on rows not touched for a long while (cold).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/draw_plan.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/graphics/rasterizer.h"
#include "tools/render/offscreen_scene.h"

namespace {

using platform::graphics::DrawCommand;
using platform::graphics::DrawPlan;

// Argument: 0 warm, 1 cold. Counter per_sampled: time per sampled pixel.
void BM_TurnedGift(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  const int width = cold ? 3840 : 256, height = cold ? 2160 : 256;
  glimmerfall::OffscreenScene offscreen(64, 48, 1, 0.5f, 1, true);
  platform::graphics::PixelBuffer pixels(static_cast<std::size_t>(width) * height);
  const platform::graphics::PixelTarget target{pixels.Data(), width, height};
  // Gifts at the scene's size (half the sheet's), every angle but the quarter turns, each frame of
  // the sheet in turn; cold draws at 4096 places taken in turn, some 27 MB of rows apart.
  constexpr int kAngles = 61, kPlaces = 4096;
  std::vector<DrawCommand> commands;
  std::mt19937 random(5);
  for (int k = 0; k < (cold ? kPlaces : kAngles); ++k) {
    DrawCommand command;
    command.kind = platform::graphics::CommandKind::kDraw;
    command.image = offscreen.scene().image;
    command.frame = k % command.image->FrameCount();
    command.x = cold ? 40.0f + static_cast<float>(random() % (width - 80)) : width / 2.0f;
    command.y = cold ? 40.0f + static_cast<float>(random() % (height - 80)) : height / 2.0f;
    command.rotationDegrees = 3.0f + 360.0f * static_cast<float>(k % kAngles) / kAngles;
    command.scaleX = command.scaleY = 0.5f;
    commands.push_back(command);
  }
  std::vector<DrawPlan> plans;
  for (const DrawCommand& command : commands) {
    plans.push_back(platform::graphics::PlanCommand(command, width, height));
  }
  platform::graphics::Rasterizer rasterizer;
  std::size_t next = 0;
  long long sampled = 0;
  for (auto _ : state) {
    for (int k = 0; k < kAngles; ++k, next = (next + 1) % plans.size()) {
      rasterizer.Paint(plans[next], target, plans[next].bounds, false);
    }
    sampled += rasterizer.TakeSampledPixels();
    benchmark::ClobberMemory();
  }
  state.counters["per_sampled"] = benchmark::Counter(
      static_cast<double>(sampled), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["sampled"] =
      static_cast<double>(sampled) / static_cast<double>(state.iterations());
  state.SetLabel(cold ? "cold destination" : "warm destination");
}
BENCHMARK(BM_TurnedGift)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
