/*
 * Runs the program against a scripted desktop. Each Script method stores a closure under its due
 * time; DeliverPendingMessages runs those that are due on the virtual clock, and they change the
 * in-memory window system or post events to the queue. WaitAndDeliverMessages first moves the
 * clock to the next script entry or timer deadline, then delivers. Window, control and canvas
 * calls pass straight on to the window system, while screen-saver and web requests are recorded
 * for tests to read. The closures capture the backend's address, so it must not move while the
 * script holds entries.
 */
#include "platform/headless/headless_backend.h"

namespace platform {

// The later initialisers read config_ because config has been moved from by then, so config_ must
// stay declared ahead of the members built from it.
HeadlessBackend::HeadlessBackend(Config config)
    : config_(std::move(config)),
      clock_(config_.startMs),
      windows_(clock_, config_.verticalBlank, config_.dpi, config_.monitors),
      screenSaverRunning_(config_.screenSaverRunning) {
  if (config_.desktopWindow) {
    const WindowEdges& screen = config_.virtualScreen;
    // The client size equals the whole rectangle, so this window has no frame: 1024 by 768 with
    // the default screen.
    windows_.AddForeignWindow(*config_.desktopWindow, screen, screen.right - screen.left,
                              screen.bottom - screen.top, false);
  }
}

void HeadlessBackend::ScriptEvent(uint32_t atMs, const TEvent& event, ScriptedSource source) {
  // Deliver resolves the source when the event falls due, so a script may name a control the
  // program has yet to create.
  script_.emplace(atMs, [this, event, source] { Deliver(event, source); });
}

void HeadlessBackend::ScriptTyping(uint32_t atMs, ScriptedSource field, std::string text) {
  script_.emplace(atMs, [this, field = std::move(field), text = std::move(text)] {
    const std::optional<const EventSource*> control = field.Resolve(windows_);
    // The text changes before the edited action is posted, so a handler that reads the field finds
    // the new text. A source that does not resolve, or is not a text field, raises nothing.
    if (control && windows_.TypeInto(*control, text)) {
      TEvent edited;
      edited.id = event_id::kControlAction;
      edited.source = *control;
      edited.data = text_field_action::kEdited;
      queue_->Post(edited);
    }
  });
}

void HeadlessBackend::ScriptDestroyWindow(uint32_t atMs, NativeHandle window) {
  script_.emplace(atMs, [this, window] { windows_.DestroyWindow(window, *queue_); });
}

void HeadlessBackend::ScriptLoseWindow(uint32_t atMs, NativeHandle window) {
  script_.emplace(atMs, [this, window] { windows_.LoseWindow(window); });
}

void HeadlessBackend::ScriptDisplaySeen(uint32_t atMs, bool seen) {
  script_.emplace(atMs, [this, seen] { windows_.SetDisplaySeen(seen); });
}

void HeadlessBackend::ScriptMonitorSeen(uint32_t atMs, std::size_t monitor, bool seen) {
  script_.emplace(atMs, [this, monitor, seen] { windows_.SetMonitorSeen(monitor, seen); });
}

void HeadlessBackend::ScriptResizeWindow(uint32_t atMs, NativeHandle window, int32_t clientWidth,
                                         int32_t clientHeight) {
  script_.emplace(atMs, [this, window, clientWidth, clientHeight] {
    windows_.ResizeWindow(window, clientWidth, clientHeight, *queue_);
  });
}

void HeadlessBackend::ScriptMonitorLayout(uint32_t atMs, std::vector<WindowEdges> monitors) {
  script_.emplace(atMs,
                  [this, monitors = std::move(monitors)] { windows_.ChangeMonitors(monitors); });
}

void HeadlessBackend::ScriptRefreshRate(uint32_t atMs, int32_t hz) {
  script_.emplace(atMs, [this, hz] { windows_.ChangeRefreshRate(hz); });
}

void HeadlessBackend::AddHostWindow(NativeHandle handle, const WindowEdges& windowRect,
                                    int32_t clientWidth, int32_t clientHeight, bool inputOnly) {
  windows_.AddForeignWindow(handle, windowRect, clientWidth, clientHeight, inputOnly);
}

// An event whose named source does not exist is not raised. A key-down counts for the full-screen
// display as it is raised, whether or not the program ever takes it from the queue.
void HeadlessBackend::Deliver(TEvent event, const ScriptedSource& source) {
  const std::optional<const EventSource*> raisedBy = source.Resolve(windows_);
  if (!raisedBy) {
    return;
  }
  // A null pointer means that no source was named; the event then keeps the one it was scripted
  // with.
  if (*raisedBy != nullptr) {
    event.source = *raisedBy;
  }
  if (event.id == event_id::kKeyDown) {
    windows_.CountKeyDown(event.data);
    // A key that presses a dialog button is replaced by that button's action: the key-down itself
    // is not posted, though it has been counted.
    if (std::optional<TEvent> action = windows_.DialogKeyAction(event.data, event.source)) {
      queue_->Post(*action);
      return;
    }
  }
  queue_->Post(event);
}

std::vector<WindowEdges> HeadlessBackend::WorkAreas() {
  return config_.workAreas.empty() ? std::vector<WindowEdges>{config_.virtualScreen}
                                   : config_.workAreas;
}

void HeadlessBackend::SetScreenSaverRunning(int32_t running, int32_t* previous) {
  // Repeats of the current state are logged too. Where the configuration reports no previous
  // state, *previous is left untouched.
  stateRequests_.push_back(running);
  if (config_.reportsPreviousState && previous != nullptr) {
    *previous = screenSaverRunning_;
  }
  screenSaverRunning_ = running;
}

void HeadlessBackend::OpenWebAddress(const std::string& address) {
  openedAddresses_.push_back(address);
}

void HeadlessBackend::PresentFrame(const uint32_t* pixels, int width, int height,
                                   const std::vector<graphics::PixelRect>& damaged) {
  screen_.Present(pixels, width, height, damaged);
}

std::unique_ptr<FullScreenDisplay> HeadlessBackend::OpenFullScreen(
    const FullScreenRequest& request) {
  // The refusal comes before the window system is asked, so it leaves no full-screen record
  // behind.
  if (!config_.fullScreenOpens) {
    return nullptr;
  }
  return windows_.OpenFullScreen(request);
}

std::optional<WindowEdges> HeadlessBackend::ClientRect(NativeHandle window) {
  return windows_.ClientRect(window);
}

std::optional<WindowEdges> HeadlessBackend::WindowRect(NativeHandle window) {
  return windows_.WindowRect(window);
}

std::unique_ptr<ToolkitWindow> HeadlessBackend::CreateToolkitWindow(const std::string& title,
                                                                    int32_t x, int32_t y,
                                                                    int32_t width, int32_t height,
                                                                    WindowStyle style) {
  return windows_.CreateToolkitWindow(title, x, y, width, height, style);
}

void HeadlessBackend::MakeVisibleChild(NativeHandle window, NativeHandle parent) {
  windows_.MakeVisibleChild(window, parent);
}

std::unique_ptr<Control> HeadlessBackend::CreateControl(ControlKind kind, const std::string& text,
                                                        int32_t x, int32_t y, int32_t width,
                                                        int32_t height, ToolkitWindow& parent) {
  return windows_.CreateControl(kind, text, x, y, width, height, parent);
}

std::unique_ptr<Canvas> HeadlessBackend::CreateCanvas(int32_t x, int32_t y, int32_t width,
                                                      int32_t height, ToolkitWindow& parent,
                                                      bool bordered) {
  return windows_.CreateCanvas(x, y, width, height, parent, bordered);
}

std::unique_ptr<Canvas> HeadlessBackend::AttachCanvas(NativeHandle window) {
  return windows_.AttachCanvas(window);
}

// Everything due by now, then the timers, then the paints that wait for all other messages. A
// full-screen run polls forever: with nothing left in the script and nothing pending it could
// only go on without end.
void HeadlessBackend::DeliverPendingMessages() {
  while (!script_.empty() && DeadlineReached(clock_.Now(), script_.begin()->first)) {
    // The entry is taken out before it runs: a happening that scripted an earlier one would change
    // what begin() refers to, and erasing afterwards would drop the wrong entry.
    const std::function<void()> happening = std::move(script_.begin()->second);
    script_.erase(script_.begin());
    happening();
  }
  timers_->FireDue(clock_.Now(), *queue_);
  windows_.PostPendingPaints(*queue_);
  // Checked last, so that events just posted by the script, the timers or the paints count as
  // pending. Without a full-screen display an empty poll simply returns.
  if (script_.empty() && queue_->PendingCount() == 0 && windows_.FullScreenOpen()) {
    throw HeadlessIdle();
  }
}

// Paints waiting are delivered at once; otherwise sleeps on the virtual clock until the next
// scripted happening or timer deadline, whichever comes first.
void HeadlessBackend::WaitAndDeliverMessages() {
  // The clock stands still here, so a paint is delivered at the time its redraw was requested or
  // last waited for.
  if (windows_.PaintsPending()) {
    DeliverPendingMessages();
    return;
  }
  // Thrown even while a timer is set, since a periodic timer alone could keep the wait going
  // without end.
  if (script_.empty()) {
    throw HeadlessIdle();
  }
  uint32_t wakeMs = script_.begin()->first;
  if (!timers_->Empty()) {
    const uint32_t timerMs = timers_->NextDeadline(clock_.Now());
    // The signed difference orders the two times correctly across a wrap of the counter. With the
    // script due at 100400 and a timer at 100250 it is -150, so the timer's time wins.
    wakeMs = static_cast<int32_t>(timerMs - wakeMs) < 0 ? timerMs : wakeMs;
  }
  clock_.AdvanceTo(wakeMs);
  DeliverPendingMessages();
}

}  // namespace platform
