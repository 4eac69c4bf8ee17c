// The real saver object's modes, started through Start on the headless backend.
#include <gtest/gtest.h>

#include "app/screen_saver.h"
#include "app/startup.h"
#include "gfx/artwork.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "scene/sprite.h"
#include "tests/common/temp_directory.h"

namespace glimmerfall {
namespace {

namespace id = platform::event_id;

// Puts the program inside the test's directory, which is where the tests keep and look for its
// settings file. The configuration is a copy, so a caller can reuse its own for several runs.
std::unique_ptr<platform::HeadlessBackend> InstalledIn(const TempDirectory& directory,
                                                       platform::HeadlessBackend::Config config) {
  config.executablePath = directory.Path("glimmerfall");
  return std::make_unique<platform::HeadlessBackend>(config);
}

// Valid only while a ScopedServices holding a headless backend is alive: the static_cast does not
// check the type.
platform::HeadlessBackend& Headless() {
  return static_cast<platform::HeadlessBackend&>(*platform::TheServices().backend);
}

class DisplayModes : public ::testing::Test {
 protected:
  // The gift list is shared by the whole process, so it is emptied before and after each test.
  DisplayModes() { spriteList.reset(); }
  ~DisplayModes() override { spriteList.reset(); }
  TempDirectory directory_;
};

// The X11 saver daemon's options are read on Linux only.
#ifndef _WIN32
TEST_F(DisplayModes, TheDaemonsOverridesHoldForTheRunAndAreNotWrittenBack) {
  // Both values differ from the 7 and 1.5 given on the command line, so ignoring the options would
  // show, and saving them would change these bytes.
  WriteBytes(directory_.Path("Glimmerfall_saver.cfg"), "40\r\n0.5\r\n");
  platform::HeadlessBackend::Config config;
  config.desktopWindow = 99;
  config.virtualScreen = {0, 0, 80, 60};
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "window named by the daemon" : "root window");
    platform::ScopedServices services(InstalledIn(directory_, config));
    gfx::RegisterArtwork(services.get().resources);
    // Present in both passes, so the root pass also shows that the saver does not attach to a
    // window merely because it exists.
    Headless().AddHostWindow(0x4d, {0, 0, 32, 24}, 32, 24);
    // Queued before Start, since the test regains control only when Start returns. The lambda is
    // called on the spot, so the event itself is passed, due 25 ms ahead on the backend's clock.
    Headless().ScriptEvent(Headless().Milliseconds() + 25, [] {
      platform::TEvent terminate;
      terminate.id = id::kAppTerminate;
      return terminate;
    }());
    const auto environment = [named](const std::string& name) -> std::optional<std::string> {
      if (named && name == "XSCREENSAVER_WINDOW") {
        return "0x4D";
      }
      return std::nullopt;
    };
    TScreenSaver saver({"glimmerfall", "-root", "-count", "7", "-size", "1.5"}, environment);
    saver.Start();
    ASSERT_EQ(Headless().Windows().Canvases().size(), 1u);
    // 0x4d comes from the variable; without it, -root falls back to the configured desktop window,
    // 99.
    EXPECT_EQ(Headless().Windows().Canvases()[0].attachedTo, named ? 0x4d : 99);
    EXPECT_EQ(saver.HeldGifts(), 7);
    EXPECT_EQ(saver.imageScale, 1.5f);
    EXPECT_EQ(ReadBytes(directory_.Path("Glimmerfall_saver.cfg")), "40\r\n0.5\r\n");
    // The fixture clears the list only once per test, so this pass must drop its gifts itself,
    // while its services still exist.
    spriteList.reset();
  }
}

// On Linux a window handle that names no window is told on stderr with status 1, and nothing is
// drawn anywhere.
TEST_F(DisplayModes, AHandleThatNamesNoWindowIsToldWithStatusOne) {
  // 0x55 and 85 are the same well-formed number, but only window 0x4d exists; "junk" and "0x" are
  // not numbers at all. The messages repeat the handle and the switch as typed, so /P keeps its
  // capital.
  const struct {
    std::vector<std::string> arguments;
    // An unset variable is not an error with -root, but one set to an empty string is.
    std::optional<std::string> namedByTheDaemon;
    const char* message;
  } cases[] = {
      {{"glimmerfall", "-window-id", "0x55"},
       std::nullopt,
       "glimmerfall: the handle '0x55' given to -window-id names no window\n"},
      {{"glimmerfall", "-root"},
       "junk",
       "glimmerfall: XSCREENSAVER_WINDOW 'junk' names no window\n"},
      {{"glimmerfall", "-root"}, "", "glimmerfall: XSCREENSAVER_WINDOW '' names no window\n"},
      {{"glimmerfall", "/p", "85"},
       std::nullopt,
       "glimmerfall: the handle '85' given to /p names no window\n"},
      {{"glimmerfall", "/P:0x"},
       std::nullopt,
       "glimmerfall: the handle '0x' given to /P names no window\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    platform::ScopedServices services(InstalledIn(directory_, {}));
    gfx::RegisterArtwork(services.get().resources);
    Headless().AddHostWindow(0x4d, {0, 0, 32, 24}, 32, 24);
    const auto environment = [&c](const std::string& name) -> std::optional<std::string> {
      return name == "XSCREENSAVER_WINDOW" ? c.namedByTheDaemon : std::nullopt;
    };
    TScreenSaver saver(c.arguments, environment);
    // Capturing starts before Start and ends when the text is fetched, which must happen before
    // the next row captures again.
    testing::internal::CaptureStderr();
    const int status = saver.Start();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Headless().Windows().Canvases().empty());
  }
}
#endif

TEST_F(DisplayModes, FullScreenOnTooFewColoursShowsNothingAndStillClearsTheRunningState) {
  platform::HeadlessBackend::Config config;
  config.desktop = platform::DesktopMode{1024, 768, 8, 1, 60};
  platform::ScopedServices services(InstalledIn(directory_, config));
  TScreenSaver saver({"glimmerfall", "/s"});
  saver.Start();
  EXPECT_TRUE(Headless().Windows().FullScreens().empty());
  // Setting and then clearing, in that order: the run that opens no screen must still reach the
  // clearing step, or the running state would stay on.
  EXPECT_EQ(Headless().ScreenSaverStateRequests(), (std::vector<int32_t>{1, 0}));
}

TEST_F(DisplayModes, NoArgumentsOpenTheDialogAndOkWritesTheSettingsFile) {
  platform::ScopedServices services(InstalledIn(directory_, {}));
  gfx::RegisterArtwork(services.get().resources);
  platform::TEvent ok;
  ok.id = id::kControlAction;
  // The button is named by its text because the dialog does not exist until Start opens it.
  Headless().ScriptEvent(Headless().Milliseconds() + 5, ok,
                         platform::ScriptedSource::ControlWithText("OK"));
  TScreenSaver saver({"glimmerfall"});
  saver.Start();
  ASSERT_EQ(Headless().Windows().Windows().size(), 1u);
  EXPECT_EQ(Headless().Windows().Windows()[0].title, "Glimmerfall Preferences");
  // The directory began empty, so the file can only come from this run.
  EXPECT_TRUE(std::filesystem::exists(directory_.Path("Glimmerfall_saver.cfg")));
}

}  // namespace
}  // namespace glimmerfall
