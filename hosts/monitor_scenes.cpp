/*
 * Pairs each monitor with a scene and drives them all. Follow rebuilds the list in the order of
 * the monitors it is given, reusing entries by rectangle and making the rest through NewScene;
 * Update and Draw then walk that list, so Follow has to run again after a layout change before the
 * next Draw.
 */
#include "hosts/monitor_scenes.h"

#include <algorithm>
#include <utility>

#include "scene/drawing_target.h"

namespace glimmerfall {

namespace {
bool SameRect(const platform::WindowEdges& a, const platform::WindowEdges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

void MonitorScenes::Follow(const std::vector<platform::FullScreenMonitor>& monitors,
                           platform::graphics::DrawingLayer& drawing) {
  std::vector<Placed> placed;
  for (const platform::FullScreenMonitor& monitor : monitors) {
    const auto kept = std::find_if(placed_.begin(), placed_.end(), [&monitor](const Placed& old) {
      return old.scene != nullptr && SameRect(old.rect, monitor.rect);
    });
    if (kept != placed_.end()) {
      placed.push_back(std::move(*kept));
      // Moving the entry only copies this raw pointer; clearing it marks the entry as taken, so a
      // second monitor with an equal rectangle gets a scene of its own.
      kept->scene = nullptr;
      placed.back().surface = monitor.surface;
    } else {
      placed.push_back(NewScene(monitor, drawing));
    }
  }
  // Siblings left unmatched in the old list are destroyed here, while the primary scene is only
  // referenced and outlives its entry.
  placed_ = std::move(placed);
}

// The saver's own scene goes to the first monitor of the run, which is the primary; once placed it
// is never given to another, as its gifts were spread over that monitor's size.
MonitorScenes::Placed MonitorScenes::NewScene(const platform::FullScreenMonitor& monitor,
                                              platform::graphics::DrawingLayer& drawing) {
  Placed placed;
  placed.rect = monitor.rect;
  placed.surface = monitor.surface;
  if (primaryPlaced_) {
    placed.sibling = primary_.Sibling();
    // Points at the heap object, so it stays valid when the entry is moved.
    placed.scene = placed.sibling.get();
  } else {
    primaryPlaced_ = true;
    placed.scene = &primary_;
  }
  placed.scene->screenWidth = monitor.rect.right - monitor.rect.left;
  placed.scene->screenHeight = monitor.rect.bottom - monitor.rect.top;
  // The size is set and the surface made current before Initialise, which spreads the gifts over
  // that size.
  const DrawingTarget target(drawing, *monitor.surface);
  placed.scene->Initialise(placed.scene->imageNumber);
  return placed;
}

void MonitorScenes::Update(float steps) {
  for (const Placed& placed : placed_) {
    placed.scene->Update(steps);
  }
}

void MonitorScenes::Draw(platform::graphics::DrawingLayer& drawing,
                         platform::FullScreenDisplay& display) {
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    // Index i names the same monitor in both lists because Follow kept the display's order.
    if (display.MonitorCanBeSeen(i)) {
      const DrawingTarget target(drawing, *placed_[i].surface);
      placed_[i].scene->Draw();
    }
  }
}

}  // namespace glimmerfall
