#pragma once
// The render tool's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmerfall {

struct RenderOptions {
  int32_t width = 1920;
  int32_t height = 1080;
  int32_t gifts = 80;
  float scale = 0.5f;
  int32_t frames = 600;
  // The display's refresh rate the frames are paced for: how far each frame moves the gifts.
  int32_t hz = 60;
  uint32_t seed = 1;
  bool fullRedraw = false;
  // The room painted for the size, as a full-screen run shows it once painted.
  bool paintedRoom = false;
  std::string out;
};

// The options, or none with a message in *error for anything it does not understand.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error);

}  // namespace glimmerfall
