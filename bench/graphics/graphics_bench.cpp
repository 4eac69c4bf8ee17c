// The drawing layer on the full-screen frame: clear, tiles of the photograph, the photograph
// stretched over the screen, and rotated gifts that move every frame. Compare a damage-tracked
// frame and a full redraw with a plain copy of the frame's bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "gfx/artwork.h"
#include "platform/graphics/drawing_layer.h"

namespace {

using namespace platform::graphics;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// dx, dy and spin are added once per frame, so motion depends on the frame count and not on time.
struct Gift {
  float x, y, dx, dy, angle, spin;
  int frame;
};

// Every Frame issues the same kinds of draws over the whole picture; what the benchmarks vary is
// the number of gifts and whether the surface tracks damage.
class FullScreenScene {
 public:
  explicit FullScreenScene(int giftCount) : layer_(store_), surface_(kWidth, kHeight) {
    gfx::RegisterArtwork(store_);
    layer_.SetAutoMidHandle(true);
    layer_.SetMaskColor(255, 0, 255);  // the gift sheet's background
    photograph_ =
        layer_.LoadImage(platform::EmbeddedLocator(gfx::kPhotographEntry), kFilteredImage);
    gifts_ = layer_.LoadAnimImage(platform::EmbeddedLocator(gfx::kGiftSheetEntry), 36, 36, 0, 105,
                                  kMaskedImage | kFilteredImage | kMipMappedImage);
    // The fixed seed gives each run the same gifts, which keeps timings comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < giftCount; ++i) {
      // Speeds lie between -2 and 2 pixels a frame, spins between -3 and 3. The remainder keeps
      // the frame inside the sheet: of 200 gifts, number 105 starts again at frame 0.
      gifts_list_.push_back(Gift{unit(random) * kWidth, unit(random) * kHeight,
                                 unit(random) * 4 - 2, unit(random) * 4 - 2, unit(random) * 360,
                                 unit(random) * 6 - 3, i % 105});
    }
    layer_.SetCurrentSurface(&surface_);
  }

  Surface& surface() { return surface_; }

  // Draws the next frame; returns how many pixels it reported damaged.
  long long Frame() {
    layer_.SetBlend(BlendMode::kMask);
    layer_.SetAlpha(1);
    layer_.SetClearColor(0, 0, 0);
    layer_.Clear();
    for (int i = 0; i < 9; ++i) {
      // Integer division picks the row: i = 5 gives column 2, row 1, so the offset (1600, 600).
      layer_.TileImage(photograph_, (i % 3) * 800.0f, (i / 3) * 600.0f, 0);
    }
    // Scales of 2.4 and 1.8 take 800x600 to 1920x1080, placed by its centre.
    layer_.SetTransform(0, kWidth / 800.0f, kHeight / 600.0f);
    layer_.DrawImage(photograph_, kWidth / 2, kHeight / 2, 0);
    for (Gift& gift : gifts_list_) {
      // fmod keeps the sign of its first operand, so the width is added first: x = 1 with dx = -2
      // gives 1919 instead of -1.
      gift.x = std::fmod(gift.x + gift.dx + kWidth, static_cast<float>(kWidth));
      gift.y = std::fmod(gift.y + gift.dy + kHeight, static_cast<float>(kHeight));
      gift.angle += gift.spin;
      // A 36-pixel cell comes out 34 wide and 25 high before it is turned.
      layer_.SetTransform(gift.angle, 34 / 36.0f, 25 / 36.0f);
      layer_.DrawImage(gifts_, gift.x, gift.y, gift.frame);
    }
    long long damaged = 0;
    for (const PixelRect& rect : surface_.FinishFrame()) {
      damaged += Area(rect);
    }
    return damaged;
  }

 private:
  // Declared ahead of layer_, whose constructor receives it: members are built in this order.
  platform::ResourceStore store_;
  DrawingLayer layer_;
  Surface surface_;
  ImageRef photograph_;
  ImageRef gifts_;
  std::vector<Gift> gifts_list_;
};

void BM_CopyFrameBytes(benchmark::State& state) {
  std::vector<uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    // Together with the clobber, keeps the compiler from dropping a copy nobody reads.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFrameBytes)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
  FullScreenScene scene(static_cast<int>(state.range(0)));
  scene.surface().SetDamageTracking(false);
  for (auto _ : state) {
    scene.Frame();
  }
}
// The run with 0 gifts times the background alone, so the other two show what the gifts add.
BENCHMARK(BM_FullRedraw)->Arg(0)->Arg(80)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_TrackedFrame(benchmark::State& state) {
  FullScreenScene scene(static_cast<int>(state.range(0)));
  // Both frames stay outside the timed loop and out of the damage count.
  scene.Frame();
  scene.Frame();  // builds the background cache
  long long damaged = 0;
  for (auto _ : state) {
    damaged += scene.Frame();
  }
  // The damaged pixels over the 2,073,600 of a frame: 0.25 stands for 518,400 a frame on average.
  state.counters["damaged_share"] =
      static_cast<double>(damaged) / (static_cast<double>(state.iterations()) * kWidth * kHeight);
}
BENCHMARK(BM_TrackedFrame)->Arg(80)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
