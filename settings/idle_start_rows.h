#pragma once
// The dialog's rows that start the saver by itself: "Start after [N] minutes" with a field and a
// stepper, "Lock the screen when it ends", and a line below them for what the dialog has to say
// about them. They open showing what is in force; OK puts a changed choice in force. Where the
// desktop's own screen-saver manager shows the program, the rows stay off and the line says so,
// so that two savers never start.
#include <memory>

#include "platform/backend.h"
#include "settings/idle_start.h"

namespace settings {

class IdleStartRows {
 public:
  // Rows below the rest of the dialog, on its 96-dpi grid; none when the window system cannot
  // make one of their controls.
  static std::unique_ptr<IdleStartRows> Create(platform::Backend& backend,
                                               platform::ToolkitWindow& window,
                                               IdleStartControl& control);

  // A control action: false when its source is none of the rows'.
  bool OnControlAction(const platform::TEvent& event);
  // For OK: puts the choice in force when it differs from what the rows opened with. False when
  // that failed; the line then says why.
  bool Apply();

 private:
  IdleStartRows() = default;
  // The minutes as chosen: the field's whole number, else the stepper's.
  int32_t ChosenMinutes() const;
  // The minutes and the lock are there only for a saver that starts by itself.
  void EnableDependents();

  IdleStartControl* control_ = nullptr;
  std::unique_ptr<platform::Control> startBox_;
  std::unique_ptr<platform::Control> minutesText_;
  std::unique_ptr<platform::Control> minutesStepper_;
  std::unique_ptr<platform::Control> minutesLabel_;
  std::unique_ptr<platform::Control> lockBox_;
  std::unique_ptr<platform::Control> note_;
  IdleStart opened_;
  IdleStart chosen_;
  bool managedElsewhere_ = false;
};

}  // namespace settings
