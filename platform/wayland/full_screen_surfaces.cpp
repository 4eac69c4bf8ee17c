#include "platform/wayland/full_screen_surfaces.h"

#include <algorithm>
#include <utility>

#include "platform/timer/periodic_timer.h"
#include "platform/wayland/idle/idle_notification.h"
#include "platform/wayland/mutter_idle_source.h"

namespace platform::wayland {

namespace {
// How long the first configures may take before the run gives up on the compositor.
constexpr uint32_t kConfigureWaitMs = 2000;
// A frame callback outstanding this long means nobody sees the output: it sleeps, or something
// covers it whole.
constexpr uint32_t kUnseenAfterMs = 500;
// Present waits at most this long for the primary's callback, so input and signals stay prompt.
constexpr uint32_t kFrameWaitMs = 100;
// The first source of the idle signal the session offers: the compositor's idle protocols, else
// Mutter's idle watches (mutter 43 has neither protocol), whose pipe every wait then watches. With
// none, the run has no backstop.
std::unique_ptr<IdleSignal> OpenIdleSignal(WaylandConnection& connection,
                                           IdleSignal::Changed changed) {
  if (std::unique_ptr<IdleSignal> notification =
          IdleNotification::Watch(connection.Display(), IdleBackstop::kTimeoutMs, changed)) {
    return notification;
  }
  std::unique_ptr<MutterIdleSource> mutter =
      MutterIdleSource::Start(IdleBackstop::kTimeoutMs, std::move(changed));
  connection.SetWatchedSource(mutter.get());
  return mutter;
}

// What the backstop ends the run with: a key down, as the key it stands for would have been, so
// the run takes its usual way out. The key itself went elsewhere and is not known.
void PostKeyDown(EventQueue& queue) {
  TEvent event;
  event.id = event_id::kKeyDown;
  queue.Post(event);
}

bool SameEdges(const WindowEdges& a, const WindowEdges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
}  // namespace

std::unique_ptr<FullScreenSurfaces> FullScreenSurfaces::Open(WaylandConnection& connection,
                                                             EventQueue& queue,
                                                             MillisecondClock& clock,
                                                             LockHandover* lockHandover) {
  if (connection.LayerShell() == nullptr && connection.WmBase() == nullptr) {
    return nullptr;
  }
  std::unique_ptr<FullScreenSurfaces> display(
      new FullScreenSurfaces(connection, queue, clock, lockHandover));
  const uint32_t start = clock.Milliseconds();
  while (connection.Alive() && clock.Milliseconds() - start < kConfigureWaitMs &&
         std::any_of(display->surfaces_.begin(), display->surfaces_.end(),
                     [](const std::unique_ptr<OutputSurface>& surface) {
                       return !surface->Ready() && !surface->Closed();
                     })) {
    connection.Wait({}, kConfigureWaitMs);
  }
  display->DropClosed();
  if (display->Shown().empty()) {
    return nullptr;
  }
  display->reported_ = display->Shown();
  return display;
}

FullScreenSurfaces::FullScreenSurfaces(WaylandConnection& connection, EventQueue& queue,
                                       MillisecondClock& clock, LockHandover* lockHandover)
    : connection_(connection),
      queue_(queue),
      clock_(clock),
      lockHandover_(lockHandover),
      input_(connection.Seat(), queue,
             [this](wl_surface* surface) -> std::optional<LogicalRect> {
               for (const std::unique_ptr<OutputSurface>& each : surfaces_) {
                 if (each->Surface() == surface) {
                   return each->Output().Logical();
                 }
               }
               return std::nullopt;
             }),
      backstop_([this] { return input_.KeyboardElsewhere(); }, [this] { PostKeyDown(queue_); }),
      backstopSignal_(OpenIdleSignal(connection, [this](bool idle) { backstop_.Changed(idle); })) {
  for (WaylandOutput* output : connection.Outputs()) {
    surfaces_.push_back(std::make_unique<OutputSurface>(connection, *output));
  }
  GiveKeyboardToPrimary();
  connection.SetOutputObserver(this);
  input_.FollowCapabilities(connection.SeatCapabilities());
  connection.SetSeatObserver(
      [this](uint32_t capabilities) { input_.FollowCapabilities(capabilities); });
}

FullScreenSurfaces::~FullScreenSurfaces() {
  connection_.SetWatchedSource(nullptr);
  connection_.SetOutputObserver(nullptr);
  connection_.SetSeatObserver(nullptr);
  surfaces_.clear();
  connection_.Roundtrip();
}

std::vector<OutputSurface*> FullScreenSurfaces::Shown() const {
  std::vector<OutputSurface*> shown;
  std::vector<LogicalRect> places;
  for (const std::unique_ptr<OutputSurface>& surface : surfaces_) {
    if (surface->Ready() && !surface->Closed()) {
      shown.push_back(surface.get());
      places.push_back(surface->Output().Logical());
    }
  }
  if (!shown.empty()) {
    std::rotate(shown.begin(), shown.begin() + static_cast<long>(PrimaryOutput(places)),
                shown.begin() + static_cast<long>(PrimaryOutput(places)) + 1);
  }
  return shown;
}

std::vector<FullScreenMonitor> FullScreenSurfaces::Monitors() {
  std::vector<FullScreenMonitor> monitors;
  reported_ = Shown();
  reportedRects_.clear();
  reportedDrawings_.clear();
  for (OutputSurface* surface : reported_) {
    monitors.push_back({surface->Rect(), &surface->Drawing()});
    reportedRects_.push_back(surface->Rect());
    reportedDrawings_.push_back(&surface->Drawing());
  }
  return monitors;
}

// Surfaces the compositor closed are dropped here, between passes, where no scene draws.
bool FullScreenSurfaces::TakeLayoutChange() {
  DropClosed();
  const std::vector<OutputSurface*> shown = Shown();
  if (shown != reported_ || shown.size() != reportedRects_.size()) {
    return true;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!SameEdges(shown[i]->Rect(), reportedRects_[i]) ||
        &shown[i]->Drawing() != reportedDrawings_[i]) {
      return true;
    }
  }
  return false;
}

// Decided over every surface, configured or not, so that the keyboard's surface is chosen before
// the first frame shows.
void FullScreenSurfaces::GiveKeyboardToPrimary() {
  std::vector<LogicalRect> places;
  for (const std::unique_ptr<OutputSurface>& surface : surfaces_) {
    places.push_back(surface->Output().Logical());
  }
  const std::size_t primary = PrimaryOutput(places);
  for (std::size_t i = 0; i < surfaces_.size(); ++i) {
    surfaces_[i]->TakeKeyboard(i == primary);
  }
}

void FullScreenSurfaces::HandOverAfterInput() {
  if (lockHandover_ == nullptr) {
    return;
  }
  for (const std::unique_ptr<OutputSurface>& surface : surfaces_) {
    surface->TakeKeyboard(false);
  }
  connection_.Roundtrip();
  lockHandover_->AwaitLock();
}

void FullScreenSurfaces::DropClosed() {
  const std::size_t before = surfaces_.size();
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                 [](const std::unique_ptr<OutputSurface>& surface) {
                                   return surface->Closed();
                                 }),
                  surfaces_.end());
  if (surfaces_.size() != before) {
    GiveKeyboardToPrimary();
  }
}

bool FullScreenSurfaces::CanBeSeen() {
  const uint32_t now = clock_.Milliseconds();
  return std::any_of(reported_.begin(), reported_.end(), [now](const OutputSurface* surface) {
    return surface->Ready() &&
           (!surface->FramePending() || now - surface->CommittedAtMs() < kUnseenAfterMs);
  });
}

bool FullScreenSurfaces::MonitorCanBeSeen(std::size_t monitor) {
  return monitor < reported_.size() && reported_[monitor]->CanTakeFrame();
}

// The primary's rate, as its output describes it now. Asked every frame: the surfaces last
// reported (the primary first) are this pass's, as the layout change was taken before.
int32_t FullScreenSurfaces::RefreshHz() {
  return reported_.empty() ? 0 : wayland::RefreshHz(reported_.front()->Output().RefreshMilliHz());
}

// Each monitor that may take a frame gets the one its scene drew; then, when asked, the wait for
// the primary's frame callbacks (or, while the primary takes none, the first presented one's). The
// output that paces stays pending for all the refreshes asked for; the others take a frame at each
// of their own callbacks.
void FullScreenSurfaces::Present(int32_t refreshes) {
  const uint32_t now = clock_.Milliseconds();
  std::optional<uint32_t> pacing;
  for (OutputSurface* surface : reported_) {
    if (surface->CanTakeFrame()) {
      surface->Present(now, pacing ? 1 : std::max(refreshes, 1));
      if (!pacing) {
        pacing = surface->Output().GlobalName();
      }
    }
  }
  if (refreshes > 0 && pacing) {
    WaitForFrame(*pacing);
  } else {
    connection_.DispatchPending();
  }
}

// The output is looked up anew after every wait: the wait may have removed it.
void FullScreenSurfaces::WaitForFrame(uint32_t globalName) {
  const uint32_t start = clock_.Milliseconds();
  for (;;) {
    const auto surface = std::find_if(surfaces_.begin(), surfaces_.end(),
                                      [globalName](const std::unique_ptr<OutputSurface>& s) {
                                        return s->Output().GlobalName() == globalName;
                                      });
    const uint32_t waited = clock_.Milliseconds() - start;
    if (surface == surfaces_.end() || !(*surface)->FramePending() || waited >= kFrameWaitMs ||
        !connection_.Alive()) {
      return;
    }
    connection_.Wait({}, kFrameWaitMs - waited);
  }
}

void FullScreenSurfaces::OutputDescribed(WaylandOutput& output) {
  for (const std::unique_ptr<OutputSurface>& surface : surfaces_) {
    if (&surface->Output() == &output) {
      surface->Rescale();
      GiveKeyboardToPrimary();
      return;
    }
  }
  surfaces_.push_back(std::make_unique<OutputSurface>(connection_, output));
  GiveKeyboardToPrimary();
}

// The drawing surface may still be a scene's until the next layout change is taken; it goes with
// the output's other objects all the same, as a scene only draws after taking that change.
// What was reported is looked through before the surfaces go: it points at them.
void FullScreenSurfaces::OutputRemoved(WaylandOutput& output) {
  reported_.erase(std::remove_if(reported_.begin(), reported_.end(),
                                 [&output](const OutputSurface* surface) {
                                   return &surface->Output() == &output;
                                 }),
                  reported_.end());
  surfaces_.erase(std::remove_if(surfaces_.begin(), surfaces_.end(),
                                 [&output](const std::unique_ptr<OutputSurface>& surface) {
                                   return &surface->Output() == &output;
                                 }),
                  surfaces_.end());
  // A removal always changes what was reported.
  reportedRects_.clear();
  GiveKeyboardToPrimary();
}

}  // namespace platform::wayland
