#include "settings/settings_dialog.h"

#include <memory>
#include <optional>

#include "platform/dpi_scale.h"
#include "scene/canvas_animation.h"
#include "scene/drawing_target.h"
#include "scene/product_page.h"
#include "scene/saver_name.h"
#include "settings/dialog_placement.h"
#include "settings/dialog_values.h"
#include "settings/host_handle.h"
#include "settings/idle_start_rows.h"
#include "settings/text_conversion.h"

namespace settings {

namespace {
using platform::ControlKind;

constexpr int kTicksPerSecond = 100;
constexpr int32_t kPreviewWidth = 133;
constexpr int32_t kPreviewHeight = 100;
constexpr int32_t kPreviewLeft = 10;
constexpr int32_t kPreviewTop = 10;
constexpr const char* kCreditLine = "Glimmerfall - gifts under the tree";
// Said when OK could not store the settings anywhere; the dialog stays open so that nothing the
// user set is lost, and OK can be pressed again once the cause is gone.
constexpr const char* kNotSavedText =
    "The settings could not be saved. The disk may be full, or the settings file or its folder "
    "may not be writable.\n\nMake some room and press OK again, or press Cancel to keep the "
    "settings as they were.";

// The controls that the event table tells apart, plus the two labels that only need to exist.
struct DialogControls {
  std::unique_ptr<platform::Control> sizeLabel;
  std::unique_ptr<platform::Control> sizeSlider;
  std::unique_ptr<platform::Control> numberLabel;
  std::unique_ptr<platform::Control> numberText;
  std::unique_ptr<platform::Control> numberSlider;
  std::unique_ptr<platform::Control> urllabel;
  std::unique_ptr<platform::Control> okButton;
  std::unique_ptr<platform::Control> cancelButton;
  std::unique_ptr<platform::Control> moreButton;
};

// Creates the controls in the order of the dialog's table, each slider's range before its
// position; none when the window system cannot make one of them.
std::optional<DialogControls> CreateControls(platform::Backend& backend,
                                             platform::ToolkitWindow& window,
                                             const glimmerfall::Scene& scene) {
  const auto create = [&](ControlKind kind, const std::string& text, int32_t x, int32_t y,
                          int32_t w, int32_t h) {
    return backend.CreateControl(kind, text, x, y, w, h, window);
  };
  DialogControls c;
  if (!(c.sizeLabel = create(ControlKind::kCentredLabel, "Gift Size", 153, 15, 137, 20))) {
    return std::nullopt;
  }
  if (!(c.sizeSlider = create(ControlKind::kHorizontalTrackbar, "", 153, 35, 137, 20))) {
    return std::nullopt;
  }
  c.sizeSlider->SetRange(kLowestSizePosition, kHighestSizePosition);
  c.sizeSlider->SetPosition(SizeSliderPosition(scene.imageScale));
  if (!(c.numberLabel = create(ControlKind::kCentredLabel, "Gifts Number :", 153, 82, 87, 30))) {
    return std::nullopt;
  }
  if (!(c.numberText = create(ControlKind::kTextField, "", 240, 80, 26, 20))) {
    return std::nullopt;
  }
  c.numberText->SetText(IntToText(scene.imageNumber));
  if (!(c.numberSlider = create(ControlKind::kVerticalStepper, "", 267, 80, 18, 20))) {
    return std::nullopt;
  }
  c.numberSlider->SetRange(kLowestCount, kHighestCount);
  c.numberSlider->SetPosition(scene.imageNumber);
  if (!(c.urllabel = create(ControlKind::kCentredLabel, kCreditLine, 70, 130, 220, 20)) ||
      !(c.okButton = create(ControlKind::kPushButton, "OK", 300, 15, 70, 24)) ||
      !(c.cancelButton = create(ControlKind::kPushButton, "Cancel", 300, 45, 70, 24)) ||
      !(c.moreButton = create(ControlKind::kPushButton, "More...", 300, 74, 70, 24))) {
    return std::nullopt;
  }
  return c;
}

enum class Outcome { kGoOn, kClose, kNotSaved };

// The gift count becomes count, in the preview at once.
void ChangeCount(glimmerfall::Scene& scene, int32_t count) {
  scene.AdjustImageNumber(StepperDifference(count, scene.imageNumber, scene.HeldGifts()));
  scene.imageNumber = count;
}

// The count as it was when the user began typing into the count field; none while they are not.
using CountBeforeTyping = std::optional<int32_t>;

// What the user typed into the count field counts as soon as it is a whole number, and moves the
// stepper there. A field still showing the count as the dialog wrote it is left alone, so that a
// stored count beyond the stepper's range survives OK untouched.
void TakeTypedCount(const DialogControls& controls, glimmerfall::Scene& scene,
                    CountBeforeTyping& before) {
  const std::string typed = controls.numberText->Text();
  if (typed == IntToText(scene.imageNumber)) {
    return;
  }
  if (!before) {
    before = scene.imageNumber;
  }
  if (const std::optional<int32_t> count = TypedCount(typed, kLowestCount, kHighestCount)) {
    ChangeCount(scene, *count);
    controls.numberSlider->SetPosition(*count);
  }
}

// The user is done with the field (it lost the focus, or OK was pressed). A whole number stays;
// other text brings back the count from before the typing, whatever numbers passed on the way
// (erasing "80" goes by "8").
void FinishTyping(const DialogControls& controls, glimmerfall::Scene& scene,
                  CountBeforeTyping& before) {
  TakeTypedCount(controls, scene, before);
  if (before && !TypedCount(controls.numberText->Text(), kLowestCount, kHighestCount)) {
    ChangeCount(scene, *before);
    controls.numberSlider->SetPosition(*before);
  }
  before.reset();
}

// The field shows the count in force once the user is done with it: a clamped number its clamped
// value, other text the count it brought back.
void ShowCountInForce(const DialogControls& controls, const glimmerfall::Scene& scene) {
  const std::string shown = IntToText(scene.imageNumber);
  if (controls.numberText->Text() != shown) {
    controls.numberText->SetText(shown);
  }
}

// A control action, told apart by its source.
Outcome OnControlAction(const platform::TEvent& event, const DialogControls& controls,
                        IdleStartRows* idleStartRows, glimmerfall::Scene& scene,
                        CountBeforeTyping& countBeforeTyping, platform::Backend& backend,
                        const std::function<bool()>& writeSettings) {
  if (idleStartRows != nullptr && idleStartRows->OnControlAction(event)) {
    return Outcome::kGoOn;
  }
  if (event.source == controls.sizeSlider.get()) {
    scene.imageScale = SizeForSliderPosition(event.data);
    // The user turned to another control, though the focus may have stayed in the field (the
    // wheel moves a slider without taking it): the typing is over, as when the focus leaves.
    if (countBeforeTyping) {
      FinishTyping(controls, scene, countBeforeTyping);
      ShowCountInForce(controls, scene);
    }
  } else if (event.source == controls.numberSlider.get()) {
    ChangeCount(scene, event.data);
    controls.numberText->SetText(IntToText(scene.imageNumber));
    countBeforeTyping.reset();
  } else if (event.source == controls.numberText.get()) {
    if (event.data != platform::text_field_action::kFocusLeft) {
      TakeTypedCount(controls, scene, countBeforeTyping);
      return Outcome::kGoOn;
    }
    FinishTyping(controls, scene, countBeforeTyping);
    ShowCountInForce(controls, scene);
  } else if (event.source == controls.okButton.get()) {
    // Enter in the field, or a click on OK before the field's last edit arrived, still counts.
    FinishTyping(controls, scene, countBeforeTyping);
    if (!writeSettings()) {
      return Outcome::kNotSaved;
    }
    // What could not be put in force stays on show, with the dialog, for another try or Cancel.
    return idleStartRows == nullptr || idleStartRows->Apply() ? Outcome::kClose : Outcome::kGoOn;
  } else if (event.source == controls.cancelButton.get()) {
    return Outcome::kClose;
  } else if (event.source == controls.moreButton.get()) {
    backend.OpenWebAddress(glimmerfall::ProductWebAddress());
    return Outcome::kClose;
  }
  return Outcome::kGoOn;
}
}  // namespace

void RunSettingsDialog(glimmerfall::Scene& scene, platform::Services& services,
                       const std::vector<std::string>& arguments,
                       const std::function<bool()>& writeSettings, IdleStartControl* idleStart) {
  platform::Backend& backend = *services.backend;
  // Ticks from here to the loop merge into one waiting tick.
  const platform::RunningTimer previewTimer(services.timers, kTicksPerSecond,
                                            backend.Milliseconds());
  const std::vector<platform::WindowEdges> workAreas = backend.WorkAreas();
  const platform::NativeHandle host = HostHandle(arguments);
  const platform::WindowEdges centredOn = PlacementTarget(backend, host, workAreas);
  const int32_t height = idleStart != nullptr ? kDialogHeightWithIdleStart : kDialogHeight;
  const DialogOrigin origin = FirstOrigin(centredOn, height);
  const std::unique_ptr<platform::ToolkitWindow> configWindow =
      backend.CreateToolkitWindow(std::string(SAVER_NAME) + " Preferences", origin.x, origin.y,
                                  kDialogWidth, height, platform::WindowStyle::kTitledClientArea);
  if (!configWindow) {
    return;
  }
  // Its size is known only now, at the density of the screen it landed on.
  const Shift shift = CentreOnTarget(configWindow->OuterRect(), centredOn, workAreas);
  if (shift.dx != 0 || shift.dy != 0) {
    configWindow->MoveClientTo(origin.x + shift.dx, origin.y + shift.dy);
  }
  // The scene's extent is the canvas's size in the screen's own pixels.
  scene.screenWidth = platform::ScaleToDpi(kPreviewWidth, configWindow->Dpi());
  scene.screenHeight = platform::ScaleToDpi(kPreviewHeight, configWindow->Dpi());
  const std::optional<DialogControls> controls = CreateControls(backend, *configWindow, scene);
  if (!controls) {
    return;
  }
  // After the others, so that Tab reaches them last.
  std::unique_ptr<IdleStartRows> idleStartRows;
  if (idleStart != nullptr &&
      !(idleStartRows = IdleStartRows::Create(backend, *configWindow, *idleStart))) {
    return;
  }
  configWindow->SetDialogKeys(*controls->okButton, *controls->cancelButton);
  controls->cancelButton->GiveFocus();
  // The surface lies inside the canvas's border, so it is smaller than the scene's extent; what
  // falls beyond its right and bottom edges is not shown, and nothing is scaled.
  const std::unique_ptr<platform::Canvas> previewCanvas = backend.CreateCanvas(
      kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight, *configWindow, true);
  if (!previewCanvas) {
    return;
  }
  const glimmerfall::DrawingTarget target(services.drawing, previewCanvas->DrawingSurface());
  scene.Initialise(scene.imageNumber);
  CountBeforeTyping countBeforeTyping;
  while (true) {
    const int32_t id = services.events.Wait(backend);
    switch (id) {
      case platform::event_id::kControlAction:
        switch (OnControlAction(services.events.Current(), *controls, idleStartRows.get(), scene,
                                countBeforeTyping, backend, writeSettings)) {
          case Outcome::kClose:
            return;
          case Outcome::kNotSaved:
            configWindow->ShowProblem(kNotSavedText);
            break;
          case Outcome::kGoOn:
            break;
        }
        break;
      case platform::event_id::kAppSuspend:
        // A click on the host's settings window ends the dialog; without a host, another window
        // taking the focus (a terminal, the pointer under focus-follows-mouse) must not throw the
        // changes away.
        if (host != 0) {
          return;
        }
        break;
      case platform::event_id::kWindowClose:
      case platform::event_id::kAppTerminate:
        return;
      default:
        // A move to a screen of another density resizes the canvas.
        if (!glimmerfall::FollowCanvasSize(scene, services.drawing, *previewCanvas,
                                           services.events.Current())) {
          glimmerfall::AnimateOnCanvas(scene, *previewCanvas, id);
        }
        break;
    }
  }
}

}  // namespace settings
