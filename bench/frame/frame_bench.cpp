// Frame cost of the real scene, damage-tracked and in full, with the vector paths and with the
// scalar path alone (GLIMMERFALL_VECTOR=scalar|sse2 lowers the vector level of the "1" runs too),
// with warm caches and with cold ones, beside a plain copy of the frame's bytes, and the cost of
// decoding the two pictures with their mipmaps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/artwork.h"
#include "platform/graphics/vector_level.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/scene.h"
#include "tools/render/offscreen_scene.h"

namespace {

// Frames of the real scene at state.range(0) x range(1) with range(2) gifts, damage-tracked when
// range(3) is not 0, on the vector paths or (range(4) == 0) the scalar path alone; betweenFrames
// runs untimed before each frame. Counters per frame: the pixels restored from the background
// cache, the pixels visited by draws and the pixels presented, the milliseconds spent planning
// before the first pixel is painted; and the frame's time per sampled pixel.
template <class BetweenFrames>
void TimeFrames(benchmark::State& state, BetweenFrames betweenFrames) {
  using platform::graphics::VectorLevel;
  const VectorLevel before = platform::graphics::ActiveVectorLevel();
  platform::graphics::SetVectorLevel(state.range(4) != 0 ? before : VectorLevel::kScalar);
  glimmerfall::OffscreenScene offscreen(
      static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
      static_cast<int32_t>(state.range(2)), 0.5f, 1, state.range(3) != 0);
  offscreen.RenderFrame();  // the first frame is always drawn in full
  long long restored = 0, sampled = 0, presented = 0, planning = 0;
  for (auto _ : state) {
    betweenFrames(state);
    presented += offscreen.RenderFrame();
    const platform::graphics::Surface::FrameWork& work = offscreen.surface().LastFrameWork();
    restored += work.restoredPixels;
    sampled += work.sampledPixels;
    planning += work.planningNanoseconds;
  }
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["restored"] = static_cast<double>(restored) / frames;
  state.counters["sampled"] = static_cast<double>(sampled) / frames;
  state.counters["presented"] = static_cast<double>(presented) / frames;
  state.counters["planning_ms"] = static_cast<double>(planning) / frames / 1e6;
  state.counters["per_sampled"] = benchmark::Counter(
      static_cast<double>(sampled), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(std::string(state.range(3) != 0 ? "damage-tracked" : "full redraw") + ", " +
                 platform::graphics::VectorLevelName(platform::graphics::ActiveVectorLevel()));
  platform::graphics::SetVectorLevel(before);
}

// Frames back to back: the surface, its background and the pictures stay in the caches.
void BM_Frame(benchmark::State& state) {
  TimeFrames(state, [](benchmark::State&) {});
}

// Each frame after the caches were filled with other memory, as in the running saver, whose
// frames are a sixtieth of a second apart while the window system and others run (arguments as
// BM_Frame's).
void BM_ColdFrame(benchmark::State& state) {
  // Larger than the last-level caches of the machines at hand, each line read and written (a
  // memset of this size would bypass the caches).
  std::vector<unsigned char> other(std::size_t{64} << 20);
  TimeFrames(state, [&](benchmark::State& timed) {
    timed.PauseTiming();
    for (std::size_t line = 0; line < other.size(); line += 64) {
      ++other[line];
    }
    benchmark::ClobberMemory();
    timed.ResumeTiming();
  });
}
BENCHMARK(BM_ColdFrame)
    ->Args({1920, 1080, 80, 1, 1})
    ->Args({3840, 2160, 80, 1, 1})
    ->Unit(benchmark::kMillisecond);

void FrameSizes(benchmark::internal::Benchmark* bench) {
  for (const auto& size :
       {std::pair{152, 112}, {300, 200}, {1024, 768}, {1920, 1080}, {3840, 2160}}) {
    for (int gifts : {80, 200}) {
      for (int tracked : {1, 0}) {
        for (int vectors : {1, 0}) {
          bench->Args({size.first, size.second, gifts, tracked, vectors});
        }
      }
    }
  }
}
BENCHMARK(BM_Frame)->Apply(FrameSizes)->Unit(benchmark::kMillisecond);

// The floor a full redraw is measured against: copying the frame's bytes once.
void BM_CopyFrameBytes(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * state.range(1) * 4;
  std::vector<unsigned char> from(bytes, 1);
  std::vector<unsigned char> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFrameBytes)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// Decoding the gift sheet and the photograph, masks and mipmaps included, as the first Initialise
// does.
void BM_DecodeArtwork(benchmark::State& state) {
  for (auto _ : state) {
    platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>());
    gfx::RegisterArtwork(services.get().resources);
    glimmerfall::Scene scene;
    platform::graphics::Surface surface(64, 48);
    services.get().drawing.SetCurrentSurface(&surface);
    scene.Initialise(0);
    benchmark::DoNotOptimize(scene.image.get());
    benchmark::DoNotOptimize(scene.imageback.get());
  }
}
BENCHMARK(BM_DecodeArtwork)->Unit(benchmark::kMillisecond);

}  // namespace
