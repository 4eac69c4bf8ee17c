// glimmerfall-render: runs the real scene off screen, reports the mean cost of a frame and can save
// the last frame as a picture.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/present_pacer.h"
#include "platform/graphics/png_writer.h"
#include "tools/render/offscreen_scene.h"
#include "tools/render/render_options.h"

// Parses the options, builds one OffscreenScene, renders the requested frames against a clock,
// prints one line of results and, if a file name was given, writes the picture. The exit code
// tells the outcomes apart: 2 for options that can't be read, 1 for a picture that can't be
// written, 0 otherwise. Only RenderFrame is timed, so building the scene and painting the room
// don't count.
int main(int argc, char** argv) {
  std::string error;
  const auto options = glimmerfall::ParseRenderOptions({argv + 1, argv + argc}, &error);
  if (!options) {
    std::fprintf(
        stderr,
        "glimmerfall-render: %s\n"
        "usage: glimmerfall-render [--size WxH] [--gifts N] [--scale S] [--frames F]\n"
        "                          [--hz RATE] [--seed N] [--full-redraw] [--painted-room]\n"
        "                          [--out FILE.png]\n"
        "F frames as a display at RATE Hz (default 60) presents them: each moves\n"
        "the gifts as far as the full-screen run's frame there does.\n",
        error.c_str());
    return 2;
  }
  glimmerfall::OffscreenScene offscreen(options->width, options->height, options->gifts,
                                        options->scale, options->seed, !options->fullRedraw,
                                        options->paintedRoom);
  // Worked out once from the display rate, not from measured time, so a slow machine passes the
  // same step to each frame as a fast one.
  const auto steps =
      static_cast<float>(glimmerfall::FrameSteps(glimmerfall::PacingForReportedRate(options->hz)));
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  for (int32_t frame = 0; frame < options->frames; ++frame) {
    const auto start = Clock::now();
    offscreen.RenderFrame(steps);
    total += Clock::now() - start;
  }
  // Counted in floating-point milliseconds so that fractions survive: 60 frames in 90 ms print as
  // 1.500.
  const double msPerFrame =
      std::chrono::duration<double, std::milli>(total).count() / options->frames;
  std::printf("frames=%d size=%dx%d gifts=%d ms_per_frame=%.3f\n", options->frames, options->width,
              options->height, options->gifts, msPerFrame);
  if (!options->out.empty()) {
    // What the screen shows after the last present, not merely the last frame's surface.
    if (!platform::graphics::WritePng(options->out, offscreen.backend().Screen().data(),
                                      options->width, options->height)) {
      std::fprintf(stderr, "glimmerfall-render: cannot write %s\n", options->out.c_str());
      return 1;
    }
  }
  return 0;
}
