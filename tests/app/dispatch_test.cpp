/*
 * Checks how Start turns the first argument into one display mode, and what happens around that
 * mode: the settings are read first, the system's running state is set and cleared for full
 * screen, and a failed allocation ends the run quietly. A saver whose modes only record their
 * calls runs on a headless backend, which logs the state requests. The services must be installed
 * before Start, since the saver and the test both reach the backend through them. The last tests
 * use real settings files in a temporary directory.
 */
#include <gtest/gtest.h>

#include <new>

#include "app/screen_saver.h"
#include "app/startup.h"
#include "app/switch_key.h"
#include "platform/headless/headless_backend.h"
#include "platform/services.h"
#include "tests/common/temp_directory.h"

namespace glimmerfall {
namespace {

// The saver with its modes replaced by a record of which one ran, and with what.
class RecordingSaver : public TScreenSaver {
 public:
  using TScreenSaver::TScreenSaver;
  // Kept in call order, so a comparison also proves that the settings were read before the mode
  // ran.
  std::vector<std::string> calls;
  // -1 is neither of the states 0 and 1, so a run that never reached DoFullScreen cannot pass for
  // either.
  int32_t runningStateDuringRun = -1;

  void ReadCFG() override { calls.push_back("ReadCFG"); }
  void DoFullScreen() override {
    calls.push_back("DoFullScreen");
    // Sampled inside the mode, because the state is cleared again by the time Start returns.
    runningStateDuringRun = headless().ScreenSaverRunning();
  }
  void DoConfig() override { calls.push_back("DoConfig"); }
  void DoPreviewWindow() override { calls.push_back("DoPreviewWindow"); }
  void DoDaemonWindow(const DaemonOptions&) override { calls.push_back("DoDaemonWindow"); }

  static platform::HeadlessBackend& headless() {
    // The cast is valid only while the installed backend is a HeadlessBackend, so a test must
    // create its ScopedServices before calling this.
    return static_cast<platform::HeadlessBackend&>(*platform::TheServices().backend);
  }
};

std::vector<std::string> Args(std::initializer_list<std::string> rest) {
  // The program's path takes index 0, which makes the first real switch args[1].
  std::vector<std::string> args{"C:\\Program Files\\My Saver\\glimmerfall.scr"};
  args.insert(args.end(), rest);
  return args;
}

// The X11 saver daemon's options are read on Linux only; elsewhere they are arguments like any
// other, of which the first two characters count.
constexpr const char* OnLinuxElse([[maybe_unused]] const char* linuxMode,
                                  [[maybe_unused]] const char* otherMode) {
#ifdef _WIN32
  return otherMode;
#else
  return linuxMode;
#endif
}

TEST(Dispatch, TheFirstArgumentPicksExactlyOneMode) {
  struct Case {
    std::vector<std::string> args;
    const char* mode;  // nullptr: nothing runs
  };
  // Matching uses the first two characters without regard to case: "/Screen" becomes "/s" and
  // "/c:1234" becomes "/c". That is why -count selects DoConfig where the daemon's options are not
  // read, while -root and -window-id, as "-r" and "-w", select nothing there. Order matters too:
  // "s/" is not "/s".
  const Case cases[] = {
      {Args({"/S"}), "DoFullScreen"},
      {Args({"-s"}), "DoFullScreen"},
      {Args({"/Screen"}), "DoFullScreen"},
      {Args({"/c:1234"}), "DoConfig"},
      {Args({"/c", "1234"}), "DoConfig"},
      {Args({"-c"}), "DoConfig"},
      {Args({}), "DoConfig"},
      {Args({"/p", "77"}), "DoPreviewWindow"},
      {Args({"-p", "77"}), "DoPreviewWindow"},
      {Args({"-L"}), "DoPreviewWindow"},
      {Args({"/l:5"}), "DoPreviewWindow"},
      {Args({"-root"}), OnLinuxElse("DoDaemonWindow", nullptr)},
      {Args({"-count", "5", "-root"}), OnLinuxElse("DoDaemonWindow", "DoConfig")},
      {Args({"-window-id", "0x2a00007"}), OnLinuxElse("DoDaemonWindow", nullptr)},
      // A Windows switch first: the daemon's options after it are ignored.
      {Args({"/s", "-root"}), "DoFullScreen"},
      {Args({"/c", "-window-id", "5"}), "DoConfig"},
      {Args({"/p", "77", "--root"}), "DoPreviewWindow"},
      {Args({"/a", "1234"}), nullptr},
      {Args({"/"}), nullptr},
      {Args({""}), nullptr},
      {Args({"/x"}), nullptr},
      {Args({"s"}), nullptr},
      {Args({"s/"}), nullptr},
  };
  for (const Case& c : cases) {
    // With no arguments there is no args[1] to show. The quotes make an empty argument visible in
    // a failure message.
    SCOPED_TRACE(c.args.size() > 1 ? "'" + c.args[1] + "'" : "no arguments");
    // A new backend for each row keeps one row's running state and requests out of the next.
    platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>());
    RecordingSaver saver(c.args);
    saver.Start();
    // The settings are read even when the argument selects no mode.
    std::vector<std::string> expected{"ReadCFG"};
    if (c.mode != nullptr) {
      expected.push_back(c.mode);
    }
    EXPECT_EQ(saver.calls, expected);
  }
}

TEST(Dispatch, NoArgumentsBecomesTheSettingsSwitch) {
  platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>());
  RecordingSaver saver(Args({}));
  saver.Start();
  // Start changes the saver's own argument list, so a bare start afterwards looks the same as one
  // with "/c".
  EXPECT_EQ(saver.Arguments(), Args({"/c"}));
}

// The key is two characters long whatever the input, padded with spaces, so "/" gives "/ " and an
// empty argument gives two spaces.
TEST(SwitchKey, LowerCasesOnlyAsciiCapitalsAndPadsToTwo) {
  EXPECT_EQ(SwitchKey("/SCREEN"), "/s");
  EXPECT_EQ(SwitchKey("/"), "/ ");
  EXPECT_EQ(SwitchKey(""), "  ");
  EXPECT_EQ(SwitchKey("-\xC4"), "-\xC4") << "non-ASCII bytes are left alone";
}

TEST(FullScreenSwitch, SetsTheRunningStateAroundTheRun) {
  platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>());
  RecordingSaver saver(Args({"/s"}));
  saver.Start();
  EXPECT_EQ(saver.runningStateDuringRun, 1);
  // One request to set the state before the run and one to clear it after; the value sampled in
  // the mode covers the time between.
  EXPECT_EQ(RecordingSaver::headless().ScreenSaverStateRequests(), (std::vector<int32_t>{1, 0}));
}

TEST(FullScreenSwitch, ASaverAlreadyRunningShowsNothingAndKeepsTheState) {
  platform::HeadlessBackend::Config config;
  config.screenSaverRunning = 1;
  platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>(config));
  RecordingSaver saver(Args({"/s"}));
  saver.Start();
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"ReadCFG"}));
  // The request to set the state is what reveals that it was already 1. No request for 0 may
  // follow, since that would clear the state of the saver that is already running.
  EXPECT_EQ(RecordingSaver::headless().ScreenSaverStateRequests(), (std::vector<int32_t>{1}));
  EXPECT_EQ(RecordingSaver::headless().ScreenSaverRunning(), 1);
}

TEST(FullScreenSwitch, ASystemThatDoesNotReportThePreviousStateLetsTheRunGoAhead) {
  platform::HeadlessBackend::Config config;
  config.screenSaverRunning = 1;
  // Without a reported previous state, Start cannot tell that another saver is running, so it must
  // not refuse to run.
  config.reportsPreviousState = false;
  platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>(config));
  RecordingSaver saver(Args({"/s"}));
  saver.Start();
  EXPECT_EQ(saver.calls, (std::vector<std::string>{"ReadCFG", "DoFullScreen"}));
}

TEST(Dispatch, AnAllocationThatFailsEndsTheModeAndClearsTheRunningState) {
  struct OutOfMemory : RecordingSaver {
    using RecordingSaver::RecordingSaver;
    void DoFullScreen() override { throw std::bad_alloc(); }
    void DoConfig() override { throw std::bad_alloc(); }
    void DoPreviewWindow() override { throw std::bad_alloc(); }
  };
  const struct {
    const char* argument;
    // Only full screen touches the running state. Its closing 0 must be sent even though the mode
    // left by an exception; the other two modes make no requests.
    std::vector<int32_t> stateRequests;
  } cases[] = {{"/s", {1, 0}}, {"/c", {}}, {"/p", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    platform::ScopedServices services(std::make_unique<platform::HeadlessBackend>());
    OutOfMemory saver(Args({c.argument, "5"}));
    EXPECT_NO_THROW(saver.Start());
    EXPECT_EQ(RecordingSaver::headless().ScreenSaverStateRequests(), c.stateRequests);
    EXPECT_EQ(RecordingSaver::headless().ScreenSaverRunning(), 0);
  }
}

std::unique_ptr<platform::HeadlessBackend> InstalledIn(const TempDirectory& directory) {
  platform::HeadlessBackend::Config config;
  // The settings file is looked for beside the executable, so this path keeps it inside the
  // temporary directory.
  config.executablePath = directory.Path("glimmerfall");
  return std::make_unique<platform::HeadlessBackend>(config);
}

TEST(Startup, EveryStartCreatesTheDefaultSettingsFileAndEndsWithExitCodeZero) {
  // None of these arguments selects a mode, so the file must come from the start itself.
  for (const char* argument : {"/a", "/x", "", "/"}) {
    TempDirectory directory;
    EXPECT_EQ(RunGlimmerfall(InstalledIn(directory), Args({argument})), 0);
    // The first line is the number of gifts and the second their scale, each ended by CR LF.
    EXPECT_EQ(ReadBytes(directory.Path("Glimmerfall_saver.cfg")), "80\r\n0.500000000\r\n");
  }
}

TEST(Startup, TheSettingsAreReadBeforeTheModeRuns) {
  TempDirectory directory;
  WriteBytes(directory.Path("Glimmerfall_saver.cfg"), "12\r\n1.5\r\n");
  platform::ScopedServices services(InstalledIn(directory));
  // Unlike RecordingSaver, this keeps the real ReadCFG and replaces only the preview, which notes
  // the settings it finds. The zero pair it starts with would fail the comparison if the mode
  // never ran.
  struct SettingsSeenByTheMode : TScreenSaver {
    using TScreenSaver::TScreenSaver;
    void DoPreviewWindow() override { seen = {imageNumber, imageScale}; }
    std::pair<int32_t, float> seen{};
  } saver(Args({"/p", "5"}), [](const std::string&) { return std::nullopt; });
  saver.Start();
  EXPECT_EQ(saver.seen, (std::pair<int32_t, float>{12, 1.5f}));
}

}  // namespace
}  // namespace glimmerfall
