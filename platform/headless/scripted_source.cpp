/*
 * Turns a description of an event source into the object it stands for. The static makers only
 * store a kind and the fields that kind needs; the lookup waits until Resolve walks the window
 * system's records, which lie in creation order. An empty optional from Resolve means there is no
 * such object now, while an optional holding null is a valid answer: an event without a source.
 */
#include "platform/headless/scripted_source.h"

#include "platform/headless/headless_canvas.h"

namespace platform {

namespace {
// The live object of the nth record that matches.
template <typename Records, typename Matches>
std::optional<const EventSource*> NthLive(const Records& records, int nth, Matches matches) {
  int seen = 0;
  for (const auto& record : records) {
    // The count rises only on a match, because && skips the increment otherwise. With nth 1 and
    // matches at records 0 and 3, record 0 compares 0 and record 3 compares 1 and is taken.
    if (matches(record) && seen++ == nth) {
      // A record without an object still takes its place in the count, so later ones keep their
      // numbers; the search ends here and does not move on to the next match.
      if (record.object == nullptr) {
        return std::nullopt;
      }
      return static_cast<const EventSource*>(record.object);
    }
  }
  return std::nullopt;
}
}  // namespace

ScriptedSource ScriptedSource::Object(const EventSource* source) {
  ScriptedSource named;
  named.kind_ = Kind::kObject;
  named.object_ = source;
  return named;
}

ScriptedSource ScriptedSource::Window(int nth) {
  ScriptedSource named;
  named.kind_ = Kind::kWindow;
  named.nth_ = nth;
  return named;
}

ScriptedSource ScriptedSource::Control(ControlKind kind, int nth) {
  ScriptedSource named;
  named.kind_ = Kind::kControl;
  named.controlKind_ = kind;
  named.nth_ = nth;
  return named;
}

ScriptedSource ScriptedSource::ControlWithText(std::string text) {
  ScriptedSource named;
  named.kind_ = Kind::kControlWithText;
  named.text_ = std::move(text);
  return named;
}

ScriptedSource ScriptedSource::Canvas(int nth) {
  ScriptedSource named;
  named.kind_ = Kind::kCanvas;
  named.nth_ = nth;
  return named;
}

std::optional<const EventSource*> ScriptedSource::Resolve(
    const HeadlessWindowSystem& windows) const {
  switch (kind_) {
    case Kind::kNone:
      return nullptr;
    case Kind::kObject:
      // Handed back as given, with no look at the records.
      return object_;
    case Kind::kWindow:
      return NthLive(windows.Windows(), nth_,
                     [](const WindowRecord& window) { return !window.foreign; });
    case Kind::kControl:
      return NthLive(windows.Controls(), nth_,
                     [this](const ControlRecord& control) { return control.kind == controlKind_; });
    case Kind::kControlWithText:
      return NthLive(windows.Controls(), 0,
                     [this](const ControlRecord& control) { return control.text == text_; });
    case Kind::kCanvas:
      return NthLive(windows.Canvases(), nth_, [](const CanvasRecord&) { return true; });
  }
  return std::nullopt;
}

}  // namespace platform
