#pragma once
// One test's run of a display mode on the headless backend: fresh services with the pictures
// registered, a fixed seed, no gifts left from an earlier test, and a scene with few gifts on a
// small desktop so that each frame is cheap.
#include <cstdint>
#include <memory>

#include "gfx/artwork.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/scene.h"
#include "scene/sprite.h"

class HeadlessScene {
 public:
  static platform::HeadlessBackend::Config SmallDesktop() {
    platform::HeadlessBackend::Config config;
    config.desktop = platform::DesktopMode{64, 48, 32, 1, 60};
    return config;
  }

  explicit HeadlessScene(const platform::HeadlessBackend::Config& config = SmallDesktop())
      : services_(std::make_unique<platform::HeadlessBackend>(config)),
        backend_(static_cast<platform::HeadlessBackend&>(*services_.get().backend)),
        startMs_(config.startMs) {
    glimmerfall::spriteList.reset();
    gfx::RegisterArtwork(services_.get().resources);
    services_.get().random.Seed(7);
    scene.imageNumber = 3;
  }
  ~HeadlessScene() { glimmerfall::spriteList.reset(); }
  HeadlessScene(const HeadlessScene&) = delete;
  HeadlessScene& operator=(const HeadlessScene&) = delete;

  platform::Services& services() { return services_.get(); }
  platform::HeadlessBackend& backend() { return backend_; }
  const platform::HeadlessWindowSystem& windows() const { return backend_.Windows(); }
  // A time on the virtual clock, in ms after the test started.
  uint32_t At(uint32_t ms) const { return startMs_ + ms; }
  int32_t Gifts() const { return scene.HeldGifts(); }

  glimmerfall::Scene scene;

 private:
  platform::ScopedServices services_;
  platform::HeadlessBackend& backend_;
  uint32_t startMs_;
};

inline platform::TEvent Event(int32_t id, int32_t data = 0, int32_t x = 0, int32_t y = 0) {
  platform::TEvent event;
  event.id = id;
  event.data = data;
  event.x = x;
  event.y = y;
  return event;
}
