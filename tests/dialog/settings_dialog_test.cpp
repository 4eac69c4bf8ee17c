/*
 * Runs the settings dialog on a headless backend against a scripted sequence of input, then checks
 * its layout, its place on the screen, its answers to events and what it saves. A test queues
 * events at millisecond times in a DialogRun and calls Ends, which runs the dialog until it
 * returns or the script runs out; the recorded windows, controls, scene and settings file are
 * examined afterwards. Queuing therefore has to come before Ends. The gift count lives in the
 * number field, the stepper, the scene, the preview and the file, and many tests hold these
 * against one another. Handing a RecordedIdleStart to Ends adds the rows for starting the saver by
 * itself.
 */
#include "settings/settings_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/product_page.h"
#include "settings/settings_file.h"
#include "settings/settings_paths.h"
#include "tests/common/headless_scene.h"
#include "tests/common/temp_directory.h"

namespace settings {
namespace {

namespace id = platform::event_id;
using platform::ControlKind;
using platform::ScriptedSource;

// Takes the program's place at the front of each argument list; the dialog's own arguments follow
// it.
const std::string kProgram = "glimmerfall.scr";

// Stands in for the login entry and the watcher: holds what is in force, records what was put
// in force, and fails when told to.
class RecordedIdleStart : public IdleStartControl {
 public:
  IdleStart Current() override { return inForce; }
  std::string Apply(const IdleStart& state) override {
    // Recorded before the outcome is decided, so a refused state is counted too. Tests can thus
    // tell "asked and refused" from "never asked".
    applied.push_back(state);
    if (problem.empty()) {
      // A refusal leaves the earlier state standing, so Current goes on reporting what was really
      // in force.
      inForce = state;
    }
    return problem;
  }

  IdleStart inForce;
  std::vector<IdleStart> applied;
  // Apply's answer to the dialog: empty means success, other text is the reason for the failure.
  // Set it before the run to make Apply fail.
  std::string problem;
};

// The dialog on the headless backend, storing its settings in a fresh directory.
class DialogRun {
 public:
  explicit DialogRun(const platform::HeadlessBackend::Config& config = {}) : run(config) {}

  // True when the dialog returned by itself, false when it was still open once the script ran out.
  bool Ends(const std::vector<std::string>& arguments = {kProgram, "/c"},
            IdleStartControl* idleStart = nullptr) {
    // The lambda reads the location and the scene when the dialog saves, not when it is built. A
    // test may therefore change location up to the call of Ends, and the saved values are those
    // the scripted input left in the scene.
    return EndsSavingWith(
        [this] { return WriteCFG(location, run.scene.imageNumber, run.scene.imageScale); },
        arguments, idleStart);
  }
  bool EndsSavingWith(const std::function<bool()>& save,
                      const std::vector<std::string>& arguments = {kProgram, "/c"},
                      IdleStartControl* idleStart = nullptr) {
    // HeadlessIdle is the one exception taken as an answer: the script is used up and the dialog
    // still waits. Anything else passes through and fails the test. The records in run stay
    // readable after either result.
    try {
      RunSettingsDialog(run.scene, run.services(), arguments, save, idleStart);
      return true;
    } catch (const platform::HeadlessIdle&) {
      return false;
    }
  }
  // The time goes through run.At, so callers give small offsets such as 1 or 15. The default
  // source serves events that belong to no window or control, such as kAppSuspend.
  void Script(uint32_t atMs, const platform::TEvent& event, ScriptedSource source = {}) {
    run.backend().ScriptEvent(run.At(atMs), event, std::move(source));
  }
  void Click(uint32_t atMs, const std::string& button) {
    // The button is found by its caption, so the text must match the one on the control, including
    // the dots in "More...".
    Script(atMs, Event(id::kControlAction), ScriptedSource::ControlWithText(button));
  }
  void Type(uint32_t atMs, const std::string& text) {
    // Reaches the gift count field. The minutes field is text field number 1, and the test that
    // fills it calls ScriptTyping itself. The text is the field's whole content after a keystroke,
    // not the characters added.
    run.backend().ScriptTyping(run.At(atMs), ScriptedSource::Control(ControlKind::kTextField),
                               text);
  }
  void LeaveField(uint32_t atMs) {
    Script(atMs, Event(id::kControlAction, platform::text_field_action::kFocusLeft),
           ScriptedSource::Control(ControlKind::kTextField));
  }
  // The count in the settings file; none when there is no file.
  std::optional<int32_t> StoredCount() const {
    int32_t imageNumber = 0;
    float imageScale = 0.0f;
    if (!ReadSettingsFile(SettingsPath(directory.Path()), imageNumber, imageScale)) {
      return std::nullopt;
    }
    return imageNumber;
  }
  void MoveSlider(uint32_t atMs, ControlKind kind, int32_t position) {
    // The event's data carries the new position, which serves the trackbar and the stepper alike.
    // No index is given here; the minutes stepper is addressed with index 1 through Script.
    Script(atMs, Event(id::kControlAction, position), ScriptedSource::Control(kind));
  }
  // Finds the control by kind and by a zero-based index among the controls of that kind, in the
  // order the backend lists them. With the idle-start rows present, text field 0 is the gift count
  // and text field 1 the minutes.
  const platform::ControlRecord& TheControl(ControlKind kind, int nth = 0) const {
    for (const platform::ControlRecord& control : run.windows().Controls()) {
      // The kind is tested first, so nth goes down only on a match. For nth = 1 the first match
      // sees 1 and lowers it to 0, and the second match is returned.
      if (control.kind == kind && nth-- == 0) {
        return control;
      }
    }
    // There is no control to refer to, so the throw ends the test instead of returning an invalid
    // reference.
    throw std::logic_error("no such control");
  }
  bool SettingsWritten() const { return std::filesystem::exists(SettingsPath(directory.Path())); }
  const platform::WindowRecord& TheWindow() const { return run.windows().Windows().at(0); }

  HeadlessScene run;
  TempDirectory directory;
  // Must stay below directory: members are initialised in the order of their declaration, and this
  // one takes its path from directory.
  SettingsLocation location{directory.Path(), ""};
};

TEST(SettingsDialog, BuildsTheWindowTheControlsAndThePreviewAsLaidOut) {
  DialogRun dialog;
  dialog.run.scene.imageNumber = 80;
  // At 35 ms the ticks at 10, 20 and 30 ms have passed, which the count of three presents at the
  // end of the test depends on.
  dialog.Click(35, "Cancel");
  ASSERT_TRUE(dialog.Ends());

  const auto& windows = dialog.run.windows().Windows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0].title, "Glimmerfall Preferences");
  EXPECT_EQ(windows[0].style, platform::WindowStyle::kTitledClientArea);
  EXPECT_EQ(windows[0].width, 380);
  EXPECT_EQ(windows[0].height, 149);

  // Listed in the order of the backend's records, since the loop compares entry by entry. The
  // indices 1, 4 and 7 used further down pick the size slider, the stepper and Cancel from the
  // same order. The preview is not in the table because it is recorded as a canvas.
  const struct {
    ControlKind kind;
    std::string text;
    int32_t x, y, w, h;
  } expected[] = {
      {ControlKind::kCentredLabel, "Gift Size", 153, 15, 137, 20},
      {ControlKind::kHorizontalTrackbar, "", 153, 35, 137, 20},
      {ControlKind::kCentredLabel, "Gifts Number :", 153, 82, 87, 30},
      {ControlKind::kTextField, "80", 240, 80, 26, 20},
      {ControlKind::kVerticalStepper, "", 267, 80, 18, 20},
      {ControlKind::kCentredLabel, "Glimmerfall - gifts under the tree", 70, 130, 220, 20},
      {ControlKind::kPushButton, "OK", 300, 15, 70, 24},
      {ControlKind::kPushButton, "Cancel", 300, 45, 70, 24},
      {ControlKind::kPushButton, "More...", 300, 74, 70, 24},
  };
  // Held by reference: the focus check compares the address of an element of this very list, which
  // a copy would not share.
  const auto& controls = dialog.run.windows().Controls();
  // Stops the test on a different length, as the loop below indexes expected with the number of
  // controls.
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(controls[i].kind, expected[i].kind);
    EXPECT_EQ(controls[i].text, expected[i].text);
    EXPECT_EQ(
        std::vector<int32_t>({controls[i].x, controls[i].y, controls[i].width, controls[i].height}),
        std::vector<int32_t>({expected[i].x, expected[i].y, expected[i].w, expected[i].h}));
    EXPECT_EQ(controls[i].parent, windows[0].handle);
  }
  const platform::ControlRecord& sizeSlider = controls[1];
  EXPECT_EQ(std::vector<int32_t>({sizeSlider.lowest, sizeSlider.highest, sizeSlider.position}),
            std::vector<int32_t>({1, 30, 7}));
  const platform::ControlRecord& stepper = controls[4];
  EXPECT_EQ(std::vector<int32_t>({stepper.lowest, stepper.highest, stepper.position}),
            std::vector<int32_t>({1, 200, 80}));
  EXPECT_EQ(dialog.run.windows().Focused(), &controls[7]) << "focus on Cancel";

  ASSERT_EQ(dialog.run.windows().Canvases().size(), 1u);
  const platform::CanvasRecord& canvas = dialog.run.windows().Canvases()[0];
  EXPECT_EQ(std::vector<int32_t>({canvas.x, canvas.y, canvas.width, canvas.height}),
            std::vector<int32_t>({10, 10, 133, 100}));
  EXPECT_TRUE(canvas.bordered);
  // The scene is given the canvas's full extent, 133 x 100, while the surface it is painted on
  // loses 2 pixels of border on each side: 133 - 4 = 129.
  EXPECT_EQ(dialog.run.scene.screenWidth, 133);
  EXPECT_EQ(dialog.run.scene.screenHeight, 100);
  EXPECT_EQ(dialog.run.Gifts(), 80);
  EXPECT_EQ(canvas.screen.Width(), 129) << "the surface lies inside the border";
  EXPECT_EQ(canvas.screen.PresentCount(), 3) << "one paint for each tick at 10, 20, 30 ms";
}

// The headless frame adds 3 pixels at the sides and bottom and a 22-pixel caption: a 96-dpi dialog
// is 386 x 174 outside, its client area 3 right of and 22 below the outer corner.
TEST(SettingsDialog, CentresOnTheHostWindowOrElseOnThePrimaryWorkArea) {
  const platform::WindowEdges kWide{0, 0, 1920, 1080};
  // The first work area is the primary's, wherever it lies. With this list the middle of the whole
  // virtual screen would be x = 320, but the dialog belongs at 0 + (1920 - 386) / 2 + 3 = 770 and
  // (1040 - 174) / 2 + 22 = 455.
  const std::vector<platform::WindowEdges> kPrimaryFirst{{0, 0, 1920, 1040}, {-1280, 32, 0, 1024}};
  // The same primary size shifted right by 1280, so x becomes 1280 + 767 + 3 = 2050. An
  // implementation that took the leftmost monitor would fail here.
  const std::vector<platform::WindowEdges> kPrimaryRight{{1280, 0, 3200, 1040}, {0, 0, 1280, 1024}};
  // x and y are the client area's corner, not the frame's. Without work areas or a host the whole
  // screen counts: (1024 - 386) / 2 + 3 = 322 and (768 - 174) / 2 + 22 = 319.
  const struct {
    const char* what;
    std::vector<std::string> arguments;
    platform::WindowEdges virtualScreen;
    std::vector<platform::WindowEdges> workAreas;
    int32_t x, y;
  } cases[] = {
      {"no handle", {kProgram, "/c"}, {0, 0, 1024, 768}, {}, 322, 319},
      {"no digits", {kProgram, "/c:none"}, {0, 0, 1024, 768}, {}, 322, 319},
      {"primary left of the seam",
       {kProgram, "/c"},
       {-1280, 0, 1920, 1080},
       kPrimaryFirst,
       770,
       455},
      {"primary right of the seam", {kProgram, "/c"}, {0, 0, 3200, 1040}, kPrimaryRight, 2050, 455},
      {"handle as the next argument", {kProgram, "/c", "1234"}, kWide, {}, 160, 235},
      {"handle after a colon", {kProgram, "/c:1234"}, kWide, {}, 160, 235},
      // A host narrower and lower than the dialog: the halved differences truncate toward zero.
      {"handle run on without a colon", {kProgram, "/c5300"}, kWide, {}, 960, 185},
      // Centred on an all-zero rectangle, then moved until its frame is on the screen.
      {"a handle that names no window", {kProgram, "/c", "999"}, kWide, {}, 3, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
    config.virtualScreen = c.virtualScreen;
    config.workAreas = c.workAreas;
    DialogRun dialog(config);
    // Both host windows exist in every case, including those without a handle, so the arguments
    // alone decide whether one of them is used.
    dialog.run.backend().AddHostWindow(1234, {100, 100, 600, 500}, 490, 370);
    // "/c5300" has to lead to this window: the character right after "/c" is passed over whatever
    // it is, as a colon would be, and 300 is left. Were 5300 read, no window would match and the
    // dialog would land at 3, 22 like the last case.
    dialog.run.backend().AddHostWindow(300, {1000, 200, 1300, 300}, 290, 70);
    dialog.Click(1, "Cancel");
    ASSERT_TRUE(dialog.Ends(c.arguments));
    const platform::WindowRecord& window = dialog.run.windows().Windows().back();
    EXPECT_EQ(window.x, c.x);
    EXPECT_EQ(window.y, c.y);
  }
}

// Whatever the density, the dialog's outer rectangle, at its scaled size, is centred on the
// primary's work area and lies inside it.
TEST(SettingsDialog, CentresItsScaledSizeOnThePrimaryWorkArea) {
  const struct {
    const char* what;
    platform::WindowEdges virtualScreen;
    std::vector<platform::WindowEdges> workAreas;
  } layouts[] = {
      {"one monitor", {0, 0, 1920, 1080}, {{0, 0, 1920, 1080}}},
      {"a task bar below", {0, 0, 1920, 1080}, {{0, 0, 1920, 1040}}},
      {"two of different sizes", {-1280, 0, 1920, 1080}, {{0, 0, 1920, 1040}, {-1280, 0, 0, 1024}}},
      {"a small primary right of a big one",
       {0, 0, 3200, 1080},
       {{1920, 0, 3200, 1024}, {0, 0, 1920, 1040}}},
  };
  for (const int32_t dpi : {96, 144}) {
    for (const auto& layout : layouts) {
      SCOPED_TRACE(std::string(layout.what) + " at " + std::to_string(dpi) + " dpi");
      platform::HeadlessBackend::Config config;
      config.dpi = dpi;
      config.virtualScreen = layout.virtualScreen;
      config.workAreas = layout.workAreas;
      DialogRun dialog(config);
      dialog.Click(1, "Cancel");
      ASSERT_TRUE(dialog.Ends());
      const platform::WindowEdges outer = dialog.run.windows().Windows().back().windowRect;
      const platform::WindowEdges area = layout.workAreas.front();
      // left + right is twice the centre, so halving an odd remainder may shift the sum by 1. A
      // 387-pixel dialog on 1920 starts at 766 and ends at 1153, and 1919 differs from 1920 by 1.
      EXPECT_LE(std::abs((outer.left + outer.right) - (area.left + area.right)), 1);
      EXPECT_LE(std::abs((outer.top + outer.bottom) - (area.top + area.bottom)), 1);
      // Being centred does not imply this: a dialog larger than the work area could be centred and
      // still stick out on both sides.
      EXPECT_TRUE(outer.left >= area.left && outer.right <= area.right && outer.top >= area.top &&
                  outer.bottom <= area.bottom);
    }
  }
}

TEST(SettingsDialog, OnlyOkWritesTheSettingsAndOnlyMoreOpensThePage) {
  const struct {
    const char* what;
    platform::TEvent event;
    ScriptedSource source;
    bool ends, writes, opensPage;
  } cases[] = {
      {"OK", Event(id::kControlAction), ScriptedSource::ControlWithText("OK"), true, true, false},
      {"Cancel", Event(id::kControlAction), ScriptedSource::ControlWithText("Cancel"), true, false,
       false},
      {"More...", Event(id::kControlAction), ScriptedSource::ControlWithText("More..."), true,
       false, true},
      {"close box", Event(id::kWindowClose), ScriptedSource::Window(), true, false, false},
      // Opened without a host: the user may look elsewhere and come back.
      {"switching to another program", Event(id::kAppSuspend), ScriptedSource(), false, false,
       false},
      {"close request to the canvas", Event(id::kAppTerminate), ScriptedSource::Canvas(), true,
       false, false},
      {"typing in the number field", Event(id::kControlAction),
       ScriptedSource::Control(ControlKind::kTextField), false, false, false},
      {"clicking the credit line", Event(id::kControlAction),
       ScriptedSource::Control(ControlKind::kCentredLabel, 2), false, false, false},
      {"click on the preview", Event(id::kMouseDown, 1), ScriptedSource::Canvas(), false, false,
       false},
      {"window moved", Event(id::kWindowMove), ScriptedSource::Window(), false, false, false},
      {"gaining activation", Event(id::kAppResume), ScriptedSource(), false, false, false},
      {"Escape", Event(id::kKeyDown, 27), ScriptedSource::Window(), true, false, false},
      {"Enter with the focus on Cancel", Event(id::kKeyDown, 13), ScriptedSource::Window(), true,
       false, false},
      {"another key", Event(id::kKeyDown, 65), ScriptedSource::Window(), false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogRun dialog;
    // Both values are changed before the event under test, so a save can be recognised by them and
    // a case that must not save has changes to lose.
    dialog.MoveSlider(5, ControlKind::kHorizontalTrackbar, 20);
    dialog.MoveSlider(5, ControlKind::kVerticalStepper, 150);
    // The last event of the script. If it does not close the dialog, the script runs out and Ends
    // gives false, which is how the rows with ends = false are proved.
    dialog.Script(15, c.event, c.source);
    EXPECT_EQ(dialog.Ends(), c.ends);
    EXPECT_EQ(dialog.SettingsWritten(), c.writes);
    // Compared as a whole list, so opening the page twice would fail as well as not opening it.
    EXPECT_EQ(dialog.run.backend().OpenedAddresses(),
              c.opensPage ? std::vector<std::string>{glimmerfall::ProductWebAddress()}
                          : std::vector<std::string>{});
    if (c.writes) {
      int32_t imageNumber = 0;
      float imageScale = 0.0f;
      ASSERT_TRUE(ReadSettingsFile(SettingsPath(dialog.directory.Path()), imageNumber, imageScale));
      EXPECT_EQ(imageNumber, 150);
      // The slider counts fifteenths, so 20 stands for 20/15. Exact equality also requires the
      // file to give back the very same float.
      EXPECT_EQ(imageScale, 20.0f / 15.0f);
    }
  }
}

TEST(SettingsDialog, ThePreviewHasThePixelsOfTheScreensDensity) {
  // Sizes grow by dpi / 96 and are rounded, and the surface loses one rounded border on each side.
  // At 144 dpi the height is 149 * 1.5 = 223.5, so 224; the canvas is 133 * 1.5 = 199.5, so 200
  // wide; with 3-pixel borders 194 remain.
  const struct {
    int32_t dpi;
    int32_t clientWidth, clientHeight;
    int32_t extentWidth, extentHeight;
    int32_t surfaceWidth, surfaceHeight;
  } cases[] = {
      {96, 380, 149, 133, 100, 129, 96},
      {120, 475, 186, 166, 125, 160, 119},  // 2.5-pixel borders round to 3
      {144, 570, 224, 200, 150, 194, 144},
      {192, 760, 298, 266, 200, 258, 192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    platform::HeadlessBackend::Config config;
    config.dpi = c.dpi;
    DialogRun dialog(config);
    dialog.Click(15, "Cancel");
    ASSERT_TRUE(dialog.Ends());
    const platform::WindowRecord& window = dialog.run.windows().Windows().back();
    EXPECT_EQ(std::vector<int32_t>({window.clientWidth, window.clientHeight}),
              std::vector<int32_t>({c.clientWidth, c.clientHeight}));
    EXPECT_EQ(std::vector<int32_t>({dialog.run.scene.screenWidth, dialog.run.scene.screenHeight}),
              std::vector<int32_t>({c.extentWidth, c.extentHeight}));
    const platform::CanvasRecord& canvas = dialog.run.windows().Canvases()[0];
    EXPECT_EQ(std::vector<int32_t>({canvas.screen.Width(), canvas.screen.Height()}),
              std::vector<int32_t>({c.surfaceWidth, c.surfaceHeight}));
  }
}

TEST(SettingsDialog, TheStepperShowsTheCountItReportsWhateverCountTheFileHeld) {
  // A stored count outside 1 to 200 is clamped for the stepper alone; the field shows it as
  // stored. A step then changes the preview by the reported count minus the stored one: 199 - 500
  // takes 301 of 500 gifts away, and 2 - (-5) adds 7 to none.
  const struct {
    int32_t stored;
    int32_t stepperAtStart;
    int32_t giftsAtStart;
    int32_t reported;
    int32_t giftsAfter;
  } cases[] = {
      {80, 80, 80, 81, 81},
      {500, 200, 500, 199, 199},
      {-5, 1, 0, 2, 7},  // the difference from the stored count: 7 gifts added
      {5000, 200, glimmerfall::Scene::kMaxGifts, 199, 199},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // One run looks at the state on opening and a second, from the same stored count, at the state
    // after a step, because the records show how a run ended.
    DialogRun opened;
    opened.run.scene.imageNumber = c.stored;
    opened.Click(1, "Cancel");
    ASSERT_TRUE(opened.Ends());
    EXPECT_EQ(opened.TheControl(ControlKind::kVerticalStepper).position, c.stepperAtStart);
    EXPECT_EQ(opened.TheControl(ControlKind::kTextField).text, std::to_string(c.stored));
    EXPECT_EQ(opened.run.Gifts(), c.giftsAtStart);

    DialogRun stepped;
    stepped.run.scene.imageNumber = c.stored;
    // Before the first tick, so that no frame is drawn.
    stepped.MoveSlider(1, ControlKind::kVerticalStepper, c.reported);
    stepped.Click(2, "Cancel");
    ASSERT_TRUE(stepped.Ends());
    EXPECT_EQ(stepped.run.Gifts(), c.giftsAfter);
    EXPECT_EQ(stepped.run.scene.imageNumber, c.reported);
    EXPECT_EQ(stepped.TheControl(ControlKind::kTextField).text, std::to_string(c.reported));
  }
}

TEST(SettingsDialog, ATypedCountCountsAsAStepperChangeAndOtherTextGoesBack) {
  // The count to fall back on. Text that is no number brings this one back, not the last number
  // passed on the way: after "8" and then "8x" the count is 80, not 8.
  const int32_t kOpened = 80;
  const struct {
    const char* what;
    std::vector<std::string> typed;  // the field's text after each keystroke
    bool leaveField;                 // the focus leaves the field before the button is pressed
    const char* button;
    std::optional<int32_t> stored;
    int32_t count, stepper;
    std::string field;
  } cases[] = {
      {"typed then OK", {"8", "", "1", "15", "150"}, false, "OK", 150, 150, 150, "150"},
      {"typed, focus left, then OK", {"150"}, true, "OK", 150, 150, 150, "150"},
      {"above the range", {"500"}, true, "OK", 200, 200, 200, "200"},
      {"below the range", {"0"}, false, "OK", 1, 1, 1, "0"},
      {"not a number", {"abc"}, false, "OK", kOpened, kOpened, kOpened, "abc"},
      // Erasing "80" passes by "8"; the text that stays is no number, so 80 comes back.
      {"erased digit by digit, not a number",
       {"8", "", "abc"},
       false,
       "OK",
       kOpened,
       kOpened,
       kOpened,
       "abc"},
      {"a number, then not", {"8", "8x"}, true, "Cancel", std::nullopt, kOpened, kOpened, "80"},
      {"emptied, focus left", {""}, true, "Cancel", std::nullopt, kOpened, kOpened, "80"},
      {"typed then Cancel", {"150"}, false, "Cancel", std::nullopt, 150, 150, "150"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogRun dialog;
    dialog.run.scene.imageNumber = kOpened;
    uint32_t at = 1;
    // Every intermediate text is its own event, as the dialog takes a count at each keystroke. The
    // longest case types at 1 to 5 ms and presses OK at 6, still before the first tick at 10 ms.
    for (const std::string& text : c.typed) {
      dialog.Type(at++, text);
    }
    if (c.leaveField) {
      dialog.LeaveField(at++);
    }
    dialog.Click(at, c.button);
    ASSERT_TRUE(dialog.Ends());
    // Both sides are empty for the Cancel rows: no file may appear, although the typed count has
    // already reached the scene.
    EXPECT_EQ(dialog.StoredCount(), c.stored);
    EXPECT_EQ(dialog.run.scene.imageNumber, c.count);
    EXPECT_EQ(dialog.run.Gifts(), c.count) << "the preview shows the count";
    EXPECT_EQ(dialog.TheControl(ControlKind::kVerticalStepper).position, c.stepper);
    // The text may differ from the count in force while the focus has not left the field: "0"
    // stays on show with a count of 1, since pressing the button does not rewrite it.
    EXPECT_EQ(dialog.TheControl(ControlKind::kTextField).text, c.field);
  }
}

// The field shows the count OK will save once the user is done with it: the focus left it, or the
// size slider moved while the focus stayed (as the wheel over it moves it).
TEST(SettingsDialog, TheFieldShowsTheCountInForceOnceTheUserTurnsAway) {
  // The shown text is the count after parsing and clamping to 1 to 200: "999" becomes 200, "-7"
  // becomes 1, the spaces around 15 are dropped, and "abc" returns to the 80 the dialog opened
  // with.
  const struct {
    const char* typed;
    bool leaveField;  // else the size slider moves
    const char* shown;
  } cases[] = {
      {"999", true, "200"}, {"999", false, "200"}, {"-7", false, "1"},
      {"abc", false, "80"}, {" 15 ", true, "15"},  {"15", false, "15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.leaveField ? ", focus left" : ", slider moved"));
    DialogRun dialog;
    dialog.run.scene.imageNumber = 80;
    dialog.Type(1, c.typed);
    if (c.leaveField) {
      dialog.LeaveField(2);
    } else {
      dialog.MoveSlider(2, ControlKind::kHorizontalTrackbar, 20);
    }
    // Cancel closes the dialog without touching the field, so the text checked below comes from
    // the focus change or the slider.
    dialog.Click(3, "Cancel");
    ASSERT_TRUE(dialog.Ends());
    EXPECT_EQ(dialog.TheControl(ControlKind::kTextField).text, c.shown);
  }
}

TEST(SettingsDialog, TheStepperGoesOnFromATypedCount) {
  DialogRun dialog;
  dialog.run.scene.imageNumber = 80;
  dialog.Type(1, "150");
  // The stepper, put at 150 by the typed count, reports 151 for its up arrow.
  dialog.MoveSlider(2, ControlKind::kVerticalStepper, 151);
  dialog.Click(3, "OK");
  ASSERT_TRUE(dialog.Ends());
  EXPECT_EQ(dialog.StoredCount(), 151);
  // The step must be measured from the typed 150, adding one gift. Measured from the opening count
  // of 80 it would add 71 and leave 221.
  EXPECT_EQ(dialog.run.Gifts(), 151);
  EXPECT_EQ(dialog.TheControl(ControlKind::kTextField).text, "151");
}

TEST(SettingsDialog, AStoredCountBeyondTheRangeSurvivesOkWhenTheFieldIsUntouched) {
  for (const int32_t stored : {500, -5}) {
    SCOPED_TRACE(stored);
    DialogRun dialog;
    dialog.run.scene.imageNumber = stored;
    // Leaving a field nobody typed in is no edit. If it were handled as one, 500 would be clamped
    // to 200 and -5 to 1 before OK saves.
    dialog.LeaveField(1);
    dialog.Click(2, "OK");
    ASSERT_TRUE(dialog.Ends());
    EXPECT_EQ(dialog.StoredCount(), stored);
  }
}

// OK that cannot store the settings (here: their folder is gone) says so and keeps the dialog
// open with the user's changes; a second OK once the folder is back saves them and closes it.
TEST(SettingsDialog, OkThatCannotWriteSaysSoAndKeepsTheDialogOpen) {
  DialogRun dialog;
  // Set before Ends, whose save function reads location when OK is pressed. The directory named
  // here is not created, so the write fails.
  dialog.location.appDirectory = dialog.directory.Path("gone");
  dialog.MoveSlider(1, ControlKind::kVerticalStepper, 150);
  dialog.Click(2, "OK");
  // The only button press was OK, so an idle end of the script shows that the failed save kept the
  // dialog open.
  EXPECT_FALSE(dialog.Ends());
  ASSERT_EQ(dialog.TheWindow().problems.size(), 1u);
  EXPECT_NE(dialog.TheWindow().problems[0].find("could not be saved"), std::string::npos);

  DialogRun retried;
  int attempts = 0;
  retried.MoveSlider(1, ControlKind::kVerticalStepper, 150);
  retried.Click(2, "OK");
  retried.Click(4, "OK");
  EXPECT_TRUE(retried.EndsSavingWith([&] {
    // The first call fails without trying to write, because && stops at the false comparison; the
    // second call really writes. The scene is read at that moment, so the count of 150 must have
    // survived the failure.
    return ++attempts > 1 &&
           WriteCFG(retried.location, retried.run.scene.imageNumber, retried.run.scene.imageScale);
  }));
  EXPECT_EQ(attempts, 2);
  // One message from the first attempt; the successful second attempt must not add another.
  EXPECT_EQ(retried.TheWindow().problems.size(), 1u);
  EXPECT_EQ(retried.StoredCount(), 150);
}

TEST(SettingsDialog, TheSizeSliderOpensAtSizeTimesFifteenTruncated) {
  DialogRun dialog;
  dialog.run.scene.imageScale = 0.5f;
  dialog.Click(1, "Cancel");
  ASSERT_TRUE(dialog.Ends());
  EXPECT_EQ(dialog.TheControl(ControlKind::kHorizontalTrackbar).position, 7);
  // The slider can show 0.5 only as 7, which would stand for 7/15, about 0.467. Writing the
  // position back on opening would alter a size the user never touched.
  EXPECT_EQ(dialog.run.scene.imageScale, 0.5f) << "unchanged until the slider moves";

  // A size saved at 17 and read back reopens at 16: 17/15 as a float, times 15, is 16.99999988.
  DialogRun saving;
  saving.MoveSlider(1, ControlKind::kHorizontalTrackbar, 17);
  saving.Click(2, "OK");
  ASSERT_TRUE(saving.Ends());
  DialogRun reopened;
  // Loads the scene from the first run's directory before the second dialog opens, as the dialog
  // takes its starting values from the scene.
  ReadCFG(saving.location, reopened.run.scene.imageNumber, reopened.run.scene.imageScale);
  reopened.Click(1, "Cancel");
  ASSERT_TRUE(reopened.Ends());
  EXPECT_EQ(reopened.TheControl(ControlKind::kHorizontalTrackbar).position, 16);
}

TEST(SettingsDialog, LosingTheActivationEndsItOnlyWhenOpenedForAHost) {
  const struct {
    std::vector<std::string> arguments;
    bool ends;
  } cases[] = {
      {{kProgram}, false},
      {{kProgram, "/c"}, false},
      {{kProgram, "/c", "1234"}, true},
      {{kProgram, "/c:1234"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    DialogRun dialog;
    // The window is there in all cases, so what differs is whether the arguments name it.
    dialog.run.backend().AddHostWindow(1234, {100, 100, 600, 500}, 490, 370);
    dialog.Script(5, Event(id::kAppSuspend));
    EXPECT_EQ(dialog.Ends(c.arguments), c.ends);
    // Ending through lost activation counts as Cancel: the dialog goes away without saving.
    EXPECT_FALSE(dialog.SettingsWritten());
  }
}

TEST(SettingsDialog, TheRowsThatStartTheSaverByItselfOpenShowingWhatIsInForce) {
  RecordedIdleStart idleStart;
  idleStart.inForce = {true, 25, true};
  DialogRun dialog;
  dialog.Click(1, "Cancel");
  ASSERT_TRUE(dialog.Ends({kProgram, "/c"}, &idleStart));
  // The rows add 83 to the height of 149 the dialog has when no IdleStartControl is given.
  EXPECT_EQ(dialog.run.windows().Windows()[0].height, 232);
  // nth is 1 for the field and the stepper because the gift count's own come first; the check
  // boxes have no such forerunner and start at 0. For a check box, position 1 means ticked.
  const struct {
    ControlKind kind;
    int nth;
    std::string text;
    int32_t x, y, w, h;
    int32_t position;
  } expected[] = {
      {ControlKind::kCheckBox, 0, "Start after", 10, 152, 86, 20, 1},
      {ControlKind::kTextField, 1, "25", 98, 152, 30, 20, 0},
      {ControlKind::kVerticalStepper, 1, "", 129, 152, 18, 20, 25},
      {ControlKind::kCheckBox, 1, "Lock the screen when it ends", 10, 176, 280, 20, 1},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.text);
    const platform::ControlRecord& control = dialog.TheControl(e.kind, e.nth);
    EXPECT_EQ(control.text, e.text);
    EXPECT_EQ(std::vector<int32_t>({control.x, control.y, control.width, control.height}),
              std::vector<int32_t>({e.x, e.y, e.w, e.h}));
    EXPECT_EQ(control.position, e.position);
    EXPECT_TRUE(control.enabled);
  }
  EXPECT_EQ(dialog.TheControl(ControlKind::kVerticalStepper, 1).highest, 120);
  EXPECT_TRUE(idleStart.applied.empty()) << "Cancel puts nothing in force";

  // Off: the minutes and the lock wait, greyed, for the box.
  RecordedIdleStart off;
  DialogRun closed;
  closed.Click(1, "Cancel");
  ASSERT_TRUE(closed.Ends({kProgram, "/c"}, &off));
  EXPECT_EQ(closed.TheControl(ControlKind::kCheckBox, 0).position, 0);
  EXPECT_TRUE(closed.TheControl(ControlKind::kCheckBox, 0).enabled);
  EXPECT_FALSE(closed.TheControl(ControlKind::kTextField, 1).enabled);
  EXPECT_FALSE(closed.TheControl(ControlKind::kCheckBox, 1).enabled);
}

TEST(SettingsDialog, OkPutsAChangedStartByItselfInForce) {
  // kOff and kOn differ in one flag, so an untouched field leads to the same 10 minutes from
  // either.
  const IdleStart kOff{false, 10, false};
  const IdleStart kOn{true, 10, false};
  // An empty applied means Apply must not be called at all. That holds too when the box is ticked
  // and cleared again: the state ends as it began, and the 7 typed while the rows are off does not
  // count as a change.
  const struct {
    const char* what;
    IdleStart inForce;
    std::vector<std::pair<int, int32_t>> boxes;  // (nth check box, data), in order
    std::optional<std::string> typed;            // into the minutes field
    std::optional<int32_t> stepped;              // the minutes stepper reports
    std::optional<IdleStart> applied;
  } cases[] = {
      {"ticked", kOff, {{0, 1}}, std::nullopt, std::nullopt, IdleStart{true, 10, false}},
      {"ticked with the lock, minutes typed",
       kOff,
       {{0, 1}, {1, 1}},
       "5",
       std::nullopt,
       IdleStart{true, 5, true}},
      {"minutes above the range", kOff, {{0, 1}}, "500", std::nullopt, IdleStart{true, 120, false}},
      {"minutes stepped", kOn, {}, std::nullopt, 11, IdleStart{true, 11, false}},
      {"not a number keeps the minutes",
       kOn,
       {{1, 1}},
       "abc",
       std::nullopt,
       IdleStart{true, 10, true}},
      {"cleared", kOn, {{0, 0}}, std::nullopt, std::nullopt, IdleStart{false, 10, false}},
      {"nothing changed", kOn, {}, std::nullopt, std::nullopt, std::nullopt},
      {"ticked and cleared again", kOff, {{0, 1}, {0, 0}}, "7", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedIdleStart idleStart;
    idleStart.inForce = c.inForce;
    DialogRun dialog;
    uint32_t at = 1;
    // Events keep the order boxes, typing, stepping, one millisecond apart, so a box can enable
    // the minutes before they are typed. The data is the box's new state, 1 for ticked and 0 for
    // cleared.
    for (const auto& [nth, data] : c.boxes) {
      dialog.Script(at++, Event(id::kControlAction, data),
                    ScriptedSource::Control(ControlKind::kCheckBox, nth));
    }
    if (c.typed) {
      dialog.run.backend().ScriptTyping(
          dialog.run.At(at++), ScriptedSource::Control(ControlKind::kTextField, 1), *c.typed);
    }
    if (c.stepped) {
      dialog.Script(at++, Event(id::kControlAction, *c.stepped),
                    ScriptedSource::Control(ControlKind::kVerticalStepper, 1));
    }
    dialog.Click(at, "OK");
    ASSERT_TRUE(dialog.Ends({kProgram, "/c"}, &idleStart));
    // The settings file is written on OK even when the idle start needs no change; the two are
    // stored separately.
    EXPECT_TRUE(dialog.SettingsWritten());
    // An assertion rather than an expectation, because applied[0] is read next and must exist.
    ASSERT_EQ(idleStart.applied.size(), c.applied ? 1u : 0u);
    if (c.applied) {
      const IdleStart& applied = idleStart.applied[0];
      // The flags become 0 or 1 beside the minutes, so a mismatch prints all three values
      // together.
      EXPECT_EQ(std::vector<int32_t>({applied.on, applied.minutes, applied.lock}),
                std::vector<int32_t>({c.applied->on, c.applied->minutes, c.applied->lock}));
    }
  }
}

TEST(SettingsDialog, WhatCannotBePutInForceStaysOnShowWithTheDialog) {
  RecordedIdleStart idleStart;
  idleStart.problem = "no idle watcher runs now: it ended at once (status 1)";
  DialogRun dialog;
  dialog.Script(1, Event(id::kControlAction, 1), ScriptedSource::Control(ControlKind::kCheckBox));
  dialog.Click(2, "OK");
  EXPECT_FALSE(dialog.Ends({kProgram, "/c"}, &idleStart));
  // The attempt was made once and refused; the dialog neither skipped it nor tried again on its
  // own.
  EXPECT_EQ(idleStart.applied.size(), 1u);
  // With the idle-start rows present, the last control is the line for notices. It shows the text
  // Apply returned, word for word.
  EXPECT_EQ(dialog.run.windows().Controls().back().text, idleStart.problem);
}

TEST(SettingsDialog, BesideTheDesktopsOwnSaverManagerTheRowsStayOff) {
  RecordedIdleStart idleStart;
  // In force and locked, so the cleared boxes checked below come from the other manager's presence
  // and not from the stored state.
  idleStart.inForce = {true, 10, true};
  platform::HeadlessBackend::Config config;
  config.themeScreenSaverManager = "MATE's screen saver";
  DialogRun dialog(config);
  // The backend delivers this event although the box is disabled, so the dialog itself has to
  // disregard it; the OK that follows must then close without calling Apply.
  dialog.Script(1, Event(id::kControlAction, 1), ScriptedSource::Control(ControlKind::kCheckBox));
  dialog.Click(2, "OK");
  ASSERT_TRUE(dialog.Ends({kProgram, "/c"}, &idleStart));
  EXPECT_TRUE(idleStart.applied.empty());
  for (int nth : {0, 1}) {
    EXPECT_EQ(dialog.TheControl(ControlKind::kCheckBox, nth).position, 0);
    EXPECT_FALSE(dialog.TheControl(ControlKind::kCheckBox, nth).enabled);
  }
  EXPECT_FALSE(dialog.TheControl(ControlKind::kTextField, 1).enabled);
  EXPECT_EQ(dialog.run.windows().Controls().back().text,
            "MATE's screen saver runs here: choose Glimmerfall in its settings");
}

}  // namespace
}  // namespace settings
