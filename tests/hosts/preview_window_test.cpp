/*
 * Runs the screen saver's preview in a headless scene, where host windows, input and the end of
 * the host are scripted at set times on a virtual clock. RunPreviewWindow does not return until
 * the preview is over, so each test first adds the hosts and scripts the events, then runs it
 * through PreviewEnds, and afterwards reads the recorded windows and canvases. PreviewEnds tells a
 * preview that ended by itself from one still going when the script ran out. Scripted times fall
 * between the 10 ms ticks, which makes the number of paints exact.
 */
#include "hosts/preview_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/headless_scene.h"

namespace glimmerfall {
namespace {

namespace id = platform::event_id;
using platform::ScriptedSource;

// Stands first in each argument list, where a command line carries the program's name, so the
// switch comes second.
const std::string kProgram = "glimmerfall.scr";

// Runs the preview; true when it returned by itself, false when it was still going once the script
// ran out.
bool PreviewEnds(HeadlessScene& run, const std::vector<std::string>& arguments) {
  try {
    RunPreviewWindow(run.scene, run.services(), arguments);
    return true;
  } catch (const platform::HeadlessIdle&) {
    // The backend throws HeadlessIdle out of the preview's wait, which is how an endless preview
    // hands control back to the test. Other exceptions pass through and fail the test.
    return false;
  }
}

// Host windows added by a test are marked foreign and passed over. Null therefore means that the
// preview made no window of its own.
const platform::WindowRecord* PreviewWindow(const HeadlessScene& run) {
  for (const platform::WindowRecord& window : run.windows().Windows()) {
    if (!window.foreign) {
      return &window;
    }
  }
  return nullptr;
}

TEST(PreviewWindow, FindsTheHostHandleInEveryFormTheHostWritesIt) {
  // In the joined form one character after the letter is passed over whatever it is, so /p1234
  // gives 234. Reading stops at the first character that is no digit, so 12ab gives 12, and $
  // introduces hexadecimal: $1F is 1 * 16 + 15 = 31.
  const struct {
    std::vector<std::string> arguments;
    platform::NativeHandle host;  // 0: no window, the preview ends at once
  } cases[] = {
      {{kProgram, "/p", "1234"}, 1234},
      {{kProgram, "/p:1234"}, 1234},
      {{kProgram, "/P:1234"}, 1234},
      {{kProgram, "-l:1234"}, 1234},
      {{kProgram, "/p"}, 0},
      {{kProgram, "/p1234"}, 234},
      {{kProgram, "/p:"}, 0},
      {{kProgram, "/p:12ab"}, 12},
      {{kProgram, "/p:-5"}, -5},
      {{kProgram, "/p:$1F"}, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    HeadlessScene run;
    // Each number the table can yield has its own host, so the preview's parent shows which number
    // was read and not merely that some host was found.
    for (const platform::NativeHandle host : {1234, 234, 12, -5, 31}) {
      run.backend().AddHostWindow(host, {0, 0, 100, 80}, 100, 80);
    }
    // Ends the runs that found a host; those without one must return by themselves before this is
    // due.
    run.backend().ScriptEvent(run.At(30), Event(id::kWindowClose), ScriptedSource::Window());
    EXPECT_TRUE(PreviewEnds(run, c.arguments));
    const platform::WindowRecord* preview = PreviewWindow(run);
    if (c.host == 0) {
      EXPECT_EQ(preview, nullptr);
    } else {
      ASSERT_NE(preview, nullptr);
      EXPECT_EQ(preview->parent, c.host);
    }
  }
}

TEST(PreviewWindow, CoversTheHostsClientAreaAndShowsTheSceneAtItsSize) {
  HeadlessScene run;
  run.scene.imageNumber = 4;
  // The client area of 152 x 112 differs from the outer rectangle, so the sizes checked below show
  // which of the two was used.
  run.backend().AddHostWindow(1234, {300, 200, 460, 340}, 152, 112);
  // 35 ms lies between the ticks at 30 and 40, which leaves exactly three ticks to paint.
  run.backend().ScriptEvent(run.At(35), Event(id::kWindowClose), ScriptedSource::Window());
  ASSERT_TRUE(PreviewEnds(run, {kProgram, "/p", "1234"}));

  EXPECT_EQ(run.scene.screenWidth, 152);
  EXPECT_EQ(run.scene.screenHeight, 112);
  EXPECT_EQ(run.Gifts(), 4);
  const platform::WindowRecord* preview = PreviewWindow(run);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->title, "Glimmerfall Preview");
  EXPECT_EQ(preview->style, platform::WindowStyle::kHidden);
  // The position is relative to the host's client area: 0, 0 although the host itself lies at 300,
  // 200.
  EXPECT_EQ(std::vector<int32_t>({preview->x, preview->y, preview->width, preview->height}),
            std::vector<int32_t>({0, 0, 152, 112}));
  EXPECT_EQ(preview->parent, 1234);
  EXPECT_TRUE(preview->visibleChild);

  ASSERT_EQ(run.windows().Canvases().size(), 1u);
  const platform::CanvasRecord& canvas = run.windows().Canvases()[0];
  EXPECT_EQ(std::vector<int32_t>({canvas.x, canvas.y, canvas.width, canvas.height}),
            std::vector<int32_t>({0, 0, 152, 112}));
  EXPECT_EQ(canvas.parent, preview->handle);
  EXPECT_FALSE(canvas.bordered);
  EXPECT_EQ(canvas.screen.Width(), 152);
  EXPECT_EQ(canvas.screen.Height(), 112);
  EXPECT_EQ(canvas.screen.PresentCount(), 3) << "one paint for each of the ticks at 10, 20, 30 ms";
}

TEST(PreviewWindow, EndsOnlyOnACloseRequest) {
  const struct {
    const char* what;
    platform::TEvent event;
    ScriptedSource source;
    bool ends;
  } cases[] = {
      {"close request to the window", Event(id::kWindowClose), ScriptedSource::Window(), true},
      {"close request to the canvas", Event(id::kAppTerminate), ScriptedSource::Canvas(), true},
      {"click on the canvas", Event(id::kMouseDown, 1), ScriptedSource::Canvas(), false},
      {"key on the canvas", Event(id::kKeyDown, 'A'), ScriptedSource::Canvas(), false},
      {"mouse move on the canvas", Event(id::kMouseMove, 0, 90, 4), ScriptedSource::Canvas(),
       false},
      {"losing activation", Event(id::kAppSuspend), ScriptedSource(), false},
      {"window size", Event(id::kWindowSize, 0, 300, 200), ScriptedSource::Window(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessScene run;
    run.backend().AddHostWindow(1234, {0, 0, 60, 40}, 60, 40);
    // The event is the sole entry in the script. If the preview ends, this event ended it; if not,
    // the script runs dry and PreviewEnds gives false.
    run.backend().ScriptEvent(run.At(25), c.event, c.source);
    EXPECT_EQ(PreviewEnds(run, {kProgram, "/p:1234"}), c.ends);
  }
}

// Each host kind: the preview runs until its host goes, however it goes, or ends at once, having
// made no window, when the host cannot hold it.
TEST(PreviewWindow, RunsUntilTheHostGoesOrEndsAtOnceInAHostThatCannotHost) {
  enum class Goes { kNever, kDestroyed, kProcessExits };
  constexpr platform::NativeHandle kHost = 1234;
  constexpr platform::NativeHandle kDesktop = 77;
  // Rows that must not run use kNever: nothing happens to their host, so the preview has to return
  // on its own. The 1 x 1 row is the smallest host that still counts as usable, next to the rows
  // with no width or no height.
  const struct {
    const char* what;
    platform::NativeHandle handle;
    int32_t width, height;
    bool inputOnly;
    Goes goes;
    bool runs;
  } cases[] = {
      {"destroyed", kHost, 60, 40, false, Goes::kDestroyed, true},
      {"its process exits", kHost, 60, 40, false, Goes::kProcessExits, true},
      {"1 x 1", kHost, 1, 1, false, Goes::kProcessExits, true},
      {"the desktop window", kDesktop, 60, 40, false, Goes::kNever, false},
      {"input only", kHost, 60, 40, true, Goes::kNever, false},
      {"no width", kHost, 0, 40, false, Goes::kNever, false},
      {"no height", kHost, 60, 0, false, Goes::kNever, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessBackend::Config config = HeadlessScene::SmallDesktop();
    config.desktopWindow = kDesktop;
    HeadlessScene run(config);
    run.backend().AddHostWindow(kHost, {0, 0, c.width, c.height}, c.width, c.height, c.inputOnly);
    // Input a second later keeps the script going past the ticks that follow the host's end.
    run.backend().ScriptEvent(run.At(1000), Event(id::kMouseDown, 1), ScriptedSource::Canvas());
    if (c.goes == Goes::kDestroyed) {
      // Both ways of losing the host happen at 45 ms, after the tick at 40 and before the one at
      // 50, hence the four paints expected below.
      run.backend().ScriptDestroyWindow(run.At(45), kHost);
    } else if (c.goes == Goes::kProcessExits) {
      run.backend().ScriptLoseWindow(run.At(45), kHost);
    }
    // The handle comes from the row, not from kHost: the desktop row passes 77 although a usable
    // host 1234 exists as well.
    EXPECT_TRUE(PreviewEnds(run, {kProgram, "/p", std::to_string(c.handle)}));
    EXPECT_EQ(PreviewWindow(run) != nullptr, c.runs);
    if (c.runs) {
      ASSERT_EQ(run.windows().Canvases().size(), 1u);
      EXPECT_EQ(run.windows().Canvases()[0].screen.PresentCount(), 4) << "ticks at 10 to 40 ms";
    }
  }
}

TEST(PreviewWindow, KeepsItsFirstSizeWhenTheHostIsResized) {
  HeadlessScene run;
  run.backend().AddHostWindow(1234, {0, 0, 60, 40}, 60, 40);
  // Resizing at 15 ms and closing at 45 leaves the ticks at 20, 30 and 40 in which a changed size
  // could still be picked up.
  run.backend().ScriptResizeWindow(run.At(15), 1234, 200, 150);
  run.backend().ScriptEvent(run.At(45), Event(id::kWindowClose), ScriptedSource::Window());
  ASSERT_TRUE(PreviewEnds(run, {kProgram, "/p:1234"}));
  EXPECT_EQ(run.scene.screenWidth, 60);
  EXPECT_EQ(run.windows().Canvases()[0].screen.Width(), 60);
}

}  // namespace
}  // namespace glimmerfall
