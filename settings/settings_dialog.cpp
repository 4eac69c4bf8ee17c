#include "settings/settings_dialog.h"

#include <memory>
#include <optional>

#include "scene/canvas_animation.h"
#include "scene/drawing_target.h"
#include "scene/product_page.h"
#include "scene/saver_name.h"
#include "settings/dialog_placement.h"
#include "settings/dialog_values.h"
#include "settings/host_handle.h"
#include "settings/text_conversion.h"

namespace settings {

namespace {
using platform::ControlKind;

constexpr int kTicksPerSecond = 100;
constexpr int32_t kPreviewWidth = 133;
constexpr int32_t kPreviewHeight = 100;
constexpr int32_t kPreviewLeft = 10;
constexpr int32_t kPreviewTop = 10;
constexpr int32_t kLowestSize = 1;
constexpr int32_t kHighestSize = 30;
constexpr int32_t kLowestCount = 1;
constexpr int32_t kHighestCount = 200;
constexpr const char* kCreditLine = "Glimmerfall - gifts under the tree";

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
  c.sizeSlider->SetRange(kLowestSize, kHighestSize);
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

enum class Outcome { kGoOn, kClose };

// A control action, told apart by its source.
Outcome OnControlAction(const platform::TEvent& event, const DialogControls& controls,
                        glimmerfall::Scene& scene, platform::Backend& backend,
                        const std::function<void()>& writeSettings) {
  if (event.source == controls.sizeSlider.get()) {
    scene.imageScale = SizeForSliderPosition(event.data);
  } else if (event.source == controls.numberSlider.get()) {
    scene.AdjustImageNumber(StepperDifference(event.data, scene.imageNumber, scene.HeldGifts()));
    scene.imageNumber = event.data;
    controls.numberText->SetText(IntToText(scene.imageNumber));
  } else if (event.source == controls.okButton.get()) {
    writeSettings();
    return Outcome::kClose;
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
                       const std::function<void()>& writeSettings) {
  platform::Backend& backend = *services.backend;
  // Ticks from here to the loop merge into one waiting tick.
  const platform::RunningTimer previewTimer(services.timers, kTicksPerSecond,
                                            backend.Milliseconds());
  const DialogOrigin origin = PlaceDialog(backend, HostHandle(arguments));
  const std::unique_ptr<platform::ToolkitWindow> configWindow = backend.CreateToolkitWindow(
      std::string(SAVER_NAME) + " Preferences", origin.x, origin.y, kDialogWidth, kDialogHeight,
      platform::WindowStyle::kTitledClientArea);
  if (!configWindow) {
    return;
  }
  scene.screenWidth = kPreviewWidth;
  scene.screenHeight = kPreviewHeight;
  const std::optional<DialogControls> controls = CreateControls(backend, *configWindow, scene);
  if (!controls) {
    return;
  }
  controls->cancelButton->GiveFocus();
  // The surface lies inside the canvas's border, so it is smaller than the scene's extent; what
  // falls beyond its right and bottom edges is not shown, and nothing is scaled.
  const std::unique_ptr<platform::Canvas> previewCanvas = backend.CreateCanvas(
      kPreviewLeft, kPreviewTop, scene.screenWidth, scene.screenHeight, *configWindow, true);
  if (!previewCanvas) {
    return;
  }
  const glimmerfall::DrawingTarget target(services.drawing, previewCanvas->DrawingSurface());
  scene.Initialise(scene.imageNumber);
  while (true) {
    const int32_t id = services.events.Wait(backend);
    switch (id) {
      case platform::event_id::kControlAction:
        if (OnControlAction(services.events.Current(), *controls, scene, backend, writeSettings) ==
            Outcome::kClose) {
          return;
        }
        break;
      case platform::event_id::kWindowClose:
      case platform::event_id::kAppSuspend:
      case platform::event_id::kAppTerminate:
        return;
      default:
        glimmerfall::AnimateOnCanvas(scene, *previewCanvas, id);
        break;
    }
  }
}

}  // namespace settings
