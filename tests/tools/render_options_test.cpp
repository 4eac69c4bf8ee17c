/*
 * Checks the command-line parser of the render tool from both sides: the settings it returns for
 * an empty argument list and for a full one, and the arguments it must turn away with a message.
 */
#include "tools/render/render_options.h"

#include <gtest/gtest.h>

namespace glimmerfall {
namespace {

TEST(RenderOptions, DefaultsAndEveryOption) {
  std::string error;
  const auto defaults = ParseRenderOptions({}, &error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->width, 1920);
  EXPECT_EQ(defaults->height, 1080);
  EXPECT_EQ(defaults->gifts, 80);
  EXPECT_EQ(defaults->scale, 0.5f);
  EXPECT_EQ(defaults->frames, 600);
  EXPECT_EQ(defaults->hz, 60);
  EXPECT_FALSE(defaults->fullRedraw);

  const auto all =
      ParseRenderOptions({"--size", "133x100", "--gifts", "7", "--scale", "1.25", "--frames", "3",
                          "--seed", "9", "--full-redraw", "--out", "f.png", "--hz", "144"},
                         &error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->width, 133);
  EXPECT_EQ(all->height, 100);
  EXPECT_EQ(all->gifts, 7);
  // 1.25 and 0.5 are exact in binary, so comparing floats with EXPECT_EQ is sound here.
  EXPECT_EQ(all->scale, 1.25f);
  EXPECT_EQ(all->frames, 3);
  EXPECT_EQ(all->seed, 9u);
  EXPECT_EQ(all->hz, 144);
  EXPECT_TRUE(all->fullRedraw);
  EXPECT_EQ(all->out, "f.png");
}

TEST(RenderOptions, RejectsWhatItDoesNotUnderstandWithAMessage) {
  // NaN has a row of its own because a check such as scale < 0 is false for it.
  const std::vector<std::vector<std::string>> bad = {
      {"--size", "1920"}, {"--size", "0x10"},  {"--size", "99999x10"}, {"--size", "12x12x"},
      {"--gifts", "-1"},  {"--gifts", "many"}, {"--frames", "0"},      {"--scale", "nan"},
      {"--scale", "-1"},  {"--seed", "-3"},    {"--frames"},           {"--bogus"},
      {"frame.png"},      {"--out", ""},       {"--hz", "0"},          {"--hz", "fast"},
  };
  for (const auto& arguments : bad) {
    // A fresh string per row, so a message left by an earlier row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ParseRenderOptions(arguments, &error)) << arguments[0];
    EXPECT_FALSE(error.empty()) << arguments[0];
  }
}

}  // namespace
}  // namespace glimmerfall
