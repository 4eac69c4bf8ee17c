/*
 * Builds a whole scene on a headless backend and runs it frame by frame. The constructor registers
 * artwork, seeds the random numbers, points drawing at surface_ and only then initialises the
 * scene. RenderFrame updates and draws, then passes the surface's damaged rectangles to the
 * backend. spriteList is shared by the process, so building or destroying a second OffscreenScene
 * empties the list under the first.
 */
#include "tools/render/offscreen_scene.h"

#include "gfx/artwork.h"
#include "platform/graphics/painted_level.h"
#include "scene/sprite.h"
#include "tools/artgen/photograph.h"

namespace glimmerfall {

// services_ has to stay declared before backend_, which is read out of it during construction.
OffscreenScene::OffscreenScene(int32_t width, int32_t height, int32_t gifts, float scale,
                               uint32_t seed, bool damageTracking, bool paintedRoom)
    : services_(std::make_unique<platform::HeadlessBackend>()),
      backend_(static_cast<platform::HeadlessBackend*>(services_.get().backend.get())),
      surface_(width, height) {
  gfx::RegisterArtwork(services_.get().resources);
  services_.get().random.Seed(seed);
  // The gift list belongs to the process; each off-screen scene starts from none.
  spriteList.reset();
  surface_.SetDamageTracking(damageTracking);
  services_.get().drawing.SetCurrentSurface(&surface_);
  scene_.screenWidth = width;
  scene_.screenHeight = height;
  scene_.imageNumber = gifts;
  scene_.imageScale = scale;
  scene_.Initialise(gifts);
  if (paintedRoom) {
    // PaintPhotograph throws std::invalid_argument for a size it won't paint, and the exception
    // leaves this constructor.
    scene_.ShowPaintedRoom(PaintedRoom(width, height));
  }
}

platform::graphics::TexelGrid OffscreenScene::PaintedRoom(int32_t width, int32_t height) {
  const artgen::RgbImage painting = artgen::PaintPhotograph(width, height);
  platform::graphics::TexelGrid grid(width, height);
  for (int32_t y = 0; y < height; ++y) {
    platform::graphics::OpaqueTexelsOf(painting.Pixel(0, y), width, grid.FillRow(y));
  }
  grid.FinishFilling();
  return grid;
}

// Members are destroyed after this body, so the list is reset while the scene and services still
// exist.
OffscreenScene::~OffscreenScene() {
  spriteList.reset();
}

long long OffscreenScene::RenderFrame(float steps) {
  scene_.Update(steps);
  scene_.Draw();
  const auto damaged = surface_.FinishFrame();
  backend_->PresentFrame(surface_.Pixels(), surface_.Width(), surface_.Height(), damaged);
  long long presented = 0;
  for (const platform::graphics::PixelRect& rect : damaged) {
    presented += Area(rect);
  }
  return presented;
}

}  // namespace glimmerfall
