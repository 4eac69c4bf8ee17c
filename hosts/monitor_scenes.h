#pragma once
// The scenes of one full-screen run, one per monitor, each at its monitor's size with gifts of its
// own: the saver's scene on the primary monitor the run starts with, a sibling of it on every
// other. When the monitors change, a monitor whose rectangle is unchanged keeps its scene and its
// gifts, a new one gets a new scene, and a scene whose monitor went is dropped.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/graphics/drawing_layer.h"
#include "platform/window_system.h"
#include "scene/scene.h"

namespace glimmerfall {

class MonitorScenes {
 public:
  explicit MonitorScenes(Scene& primary) : primary_(primary) {}

  // Gives every monitor (the primary first) its scene; a new scene is sized to its monitor and
  // initialised with imageNumber gifts on the monitor's surface.
  void Follow(const std::vector<platform::FullScreenMonitor>& monitors,
              platform::graphics::DrawingLayer& drawing);
  // Advances each scene by steps ticks, whether its monitor can be seen or not.
  void Update(float steps);
  // One Draw of each scene whose monitor can be seen, into its monitor's surface; the monitors are
  // the display's, as last followed.
  void Draw(platform::graphics::DrawingLayer& drawing, platform::FullScreenDisplay& display);

  std::size_t Count() const { return placed_.size(); }

 private:
  struct Placed {
    platform::WindowEdges rect;
    platform::graphics::Surface* surface = nullptr;
    Scene* scene = nullptr;
    std::unique_ptr<Scene> sibling;  // none for the saver's own scene
  };

  Placed NewScene(const platform::FullScreenMonitor& monitor,
                  platform::graphics::DrawingLayer& drawing);

  Scene& primary_;
  bool primaryPlaced_ = false;
  std::vector<Placed> placed_;
};

}  // namespace glimmerfall
