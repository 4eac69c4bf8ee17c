#pragma once
// Names the object that raises a scripted event. The program creates its windows, controls and
// canvases only as it runs, so a script written beforehand names them by what they will be ("the
// control with the text OK", "the second stepper", "the canvas"); the name is looked up when the
// event is due.
#include <optional>
#include <string>

#include "platform/headless/headless_window_system.h"

namespace platform {

class ScriptedSource {
 public:
  // No source: the full-screen display's input and application events.
  ScriptedSource() = default;
  static ScriptedSource Object(const EventSource* source);
  // The nth toolkit window the program created (0 the first).
  static ScriptedSource Window(int nth = 0);
  // The nth control of that kind the program created.
  static ScriptedSource Control(ControlKind kind, int nth = 0);
  // The first control that shows that text when the event is due.
  static ScriptedSource ControlWithText(std::string text);
  static ScriptedSource Canvas(int nth = 0);

  // The source as the window system holds it now: none (the optional empty) when the named object
  // does not exist, yet or any more; a real system raises nothing from such an object.
  std::optional<const EventSource*> Resolve(const HeadlessWindowSystem& windows) const;

 private:
  enum class Kind { kNone, kObject, kWindow, kControl, kControlWithText, kCanvas };

  Kind kind_ = Kind::kNone;
  const EventSource* object_ = nullptr;
  ControlKind controlKind_ = ControlKind::kCentredLabel;
  int nth_ = 0;
  std::string text_;
};

}  // namespace platform
