/*
 * Turns the argument list into a RenderOptions in one left-to-right pass, starting from the
 * struct's defaults. Flags stand alone, while other options take the next argument as their value.
 * The first problem ends the pass with a message in *error, and a repeated option keeps its last
 * value.
 */
#include "tools/render/render_options.h"

#include <charconv>

namespace glimmerfall {

namespace {

constexpr int32_t kMaxSide = 16384;
constexpr int32_t kMaxHz = 1000;

template <typename Number>
bool ParseWhole(const std::string& text, Number* value) {
  // Requiring the parse to stop at the end rejects trailing text: "60fps" reads 60 but stops at
  // 'f'.
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, *value);
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
  // "1920x1080" splits at index 4 into "1920" and "1080"; a second 'x' stays in the height text
  // and fails there.
  const auto x = text.find('x');
  return x != std::string::npos && ParseWhole(text.substr(0, x), width) &&
         ParseWhole(text.substr(x + 1), height) && *width > 0 && *height > 0 &&
         *width <= kMaxSide && *height <= kMaxSide;
}

bool ParseScale(const std::string& text, float* scale) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, *scale);
  // The comparisons also turn away "nan" and "inf", which from_chars accepts for floats.
  return result.ec == std::errc() && result.ptr == end && *scale > 0.0f && *scale <= 100.0f;
}

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& arguments,
                                                std::string* error) {
  RenderOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--full-redraw") {
      options.fullRedraw = true;
      continue;
    }
    if (name == "--painted-room") {
      options.paintedRoom = true;
      continue;
    }
    // Runs before the name is looked up, so a misspelt "--" option in last place is reported as
    // missing its value.
    if (i + 1 >= arguments.size()) {
      *error = name.rfind("--", 0) == 0 ? "missing value after " + name : "unknown option " + name;
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like, even one starting with "--", and advances i
    // past it.
    const std::string& value = arguments[++i];
    bool ok = false;
    if (name == "--size") {
      ok = ParseSize(value, &options.width, &options.height);
    } else if (name == "--gifts") {
      ok = ParseWhole(value, &options.gifts) && options.gifts >= 0;
    } else if (name == "--scale") {
      ok = ParseScale(value, &options.scale);
    } else if (name == "--frames") {
      ok = ParseWhole(value, &options.frames) && options.frames > 0;
    } else if (name == "--hz") {
      ok = ParseWhole(value, &options.hz) && options.hz > 0 && options.hz <= kMaxHz;
    } else if (name == "--seed") {
      // The seed is unsigned, so from_chars refuses a minus sign; 0 is accepted.
      ok = ParseWhole(value, &options.seed);
    } else if (name == "--out") {
      options.out = value;
      ok = !value.empty();
    } else {
      *error = "unknown option " + name;
      return std::nullopt;
    }
    if (!ok) {
      *error = "bad value for " + name + ": '" + value + "'";
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace glimmerfall
