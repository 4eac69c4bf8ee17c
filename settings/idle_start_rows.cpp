/*
 * Builds the idle-start controls and keeps two states behind them: opened_, what was in force, and
 * chosen_, what the user has set since. Create fills both, OnControlAction updates chosen_ and
 * carries the minutes between field and stepper, and Apply hands chosen_ to the IdleStartControl
 * only when it differs from opened_. When the backend names a screen-saver manager, that control
 * is neither read nor changed.
 */
#include "settings/idle_start_rows.h"

#include <algorithm>
#include <optional>
#include <string>

#include "settings/dialog_values.h"
#include "settings/text_conversion.h"

namespace settings {
namespace {
using platform::ControlKind;

// With both off, minutes and lock have no effect, so off with 10 minutes equals off with 20.
bool SameInForce(const IdleStart& a, const IdleStart& b) {
  return a.on == b.on && (!a.on || (a.minutes == b.minutes && a.lock == b.lock));
}

}  // namespace

std::unique_ptr<IdleStartRows> IdleStartRows::Create(platform::Backend& backend,
                                                     platform::ToolkitWindow& window,
                                                     IdleStartControl& control) {
  const auto create = [&](ControlKind kind, const std::string& text, int32_t x, int32_t y,
                          int32_t w, int32_t h) {
    return backend.CreateControl(kind, text, x, y, w, h, window);
  };
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<IdleStartRows> rows(new IdleStartRows);
  IdleStartRows& r = *rows;
  r.control_ = &control;
  // Labels hang from the top of their rectangles, boxes and fields are centred in theirs: two
  // pixels down puts the texts of a row on one line.
  if (!(r.startBox_ = create(ControlKind::kCheckBox, "Start after", 10, 152, 86, 20)) ||
      !(r.minutesText_ = create(ControlKind::kTextField, "", 98, 152, 30, 20)) ||
      !(r.minutesStepper_ = create(ControlKind::kVerticalStepper, "", 129, 152, 18, 20)) ||
      !(r.minutesLabel_ = create(ControlKind::kCentredLabel, "minutes", 150, 154, 50, 20)) ||
      !(r.lockBox_ =
            create(ControlKind::kCheckBox, "Lock the screen when it ends", 10, 176, 280, 20)) ||
      !(r.note_ = create(ControlKind::kCentredLabel, "", 10, 200, 360, 30))) {
    return nullptr;
  }
  const std::string manager = backend.ThemeScreenSaverManager();
  r.managedElsewhere_ = !manager.empty();
  r.opened_ = r.managedElsewhere_ ? IdleStart{} : control.Current();
  // Clamped before the copy to chosen_, so minutes of 500 open as 120 and OK without a change
  // still applies nothing.
  r.opened_.minutes = std::clamp(r.opened_.minutes, kFewestIdleMinutes, kMostIdleMinutes);
  r.chosen_ = r.opened_;
  r.startBox_->SetPosition(r.opened_.on ? 1 : 0);
  r.minutesStepper_->SetRange(kFewestIdleMinutes, kMostIdleMinutes);
  r.minutesStepper_->SetPosition(r.opened_.minutes);
  r.minutesText_->SetText(IntToText(r.opened_.minutes));
  r.lockBox_->SetPosition(r.opened_.lock ? 1 : 0);
  if (r.managedElsewhere_) {
    r.note_->SetText(manager + " runs here: choose Glimmerfall in its settings");
    r.startBox_->SetEnabled(false);
  }
  // Reads chosen_ and managedElsewhere_, so it comes after both are set.
  r.EnableDependents();
  return rows;
}

void IdleStartRows::EnableDependents() {
  const bool enabled = chosen_.on && !managedElsewhere_;
  minutesText_->SetEnabled(enabled);
  minutesStepper_->SetEnabled(enabled);
  lockBox_->SetEnabled(enabled);
}

int32_t IdleStartRows::ChosenMinutes() const {
  // TypedCount clamps, so 500 gives 120 and 0 gives 1; an empty field or other text keeps the
  // minutes last chosen.
  return TypedCount(minutesText_->Text(), kFewestIdleMinutes, kMostIdleMinutes)
      .value_or(chosen_.minutes);
}

bool IdleStartRows::OnControlAction(const platform::TEvent& event) {
  if (event.source == startBox_.get()) {
    chosen_.on = event.data != 0;
    EnableDependents();
  } else if (event.source == lockBox_.get()) {
    chosen_.lock = event.data != 0;
  } else if (event.source == minutesStepper_.get()) {
    chosen_.minutes = event.data;
    minutesText_->SetText(IntToText(chosen_.minutes));
  } else if (event.source == minutesText_.get()) {
    // A whole number counts as soon as it is typed; once the user leaves the field it shows the
    // minutes in force, whatever was typed.
    chosen_.minutes = ChosenMinutes();
    minutesStepper_->SetPosition(chosen_.minutes);
    if (event.data == platform::text_field_action::kFocusLeft &&
        minutesText_->Text() != IntToText(chosen_.minutes)) {
      minutesText_->SetText(IntToText(chosen_.minutes));
    }
  } else {
    // The labels' own actions are claimed as well, though they change nothing; false lets the
    // dialog try its other controls.
    return event.source == minutesLabel_.get() || event.source == note_.get();
  }
  return true;
}

bool IdleStartRows::Apply() {
  if (managedElsewhere_) {
    return true;
  }
  // Reads the field once more, since OK can be pressed before its last edit has arrived as an
  // event.
  chosen_.minutes = ChosenMinutes();
  if (SameInForce(chosen_, opened_)) {
    return true;
  }
  const std::string problem = control_->Apply(chosen_);
  if (!problem.empty()) {
    note_->SetText(problem);
    return false;
  }
  // Updated only on success, so that after a failure the same choice still differs and the next OK
  // tries again.
  opened_ = chosen_;
  return true;
}

}  // namespace settings
