// The X11 saver daemon writes its options with one dash or two.
#include <gtest/gtest.h>

#include "app/daemon_options.h"

namespace glimmerfall {
namespace {

// Only this one variable exists for the tests here, so a window of 0x400008 can have come from
// nowhere else.
std::optional<std::string> WindowNamed(const std::string& name) {
  return name == "XSCREENSAVER_WINDOW" ? std::optional<std::string>("0x400008") : std::nullopt;
}

TEST(DaemonOptionDashes, TwoDashesReadLikeOne) {
  const std::optional<DaemonOptions> root =
      ParseDaemonOptions({"glimmerfall", "--root", "--count", "7", "--size", "0.75"}, WindowNamed);
  ASSERT_TRUE(root.has_value());
  EXPECT_EQ(root->window, std::optional<platform::NativeHandle>(0x400008));
  EXPECT_EQ(root->count, std::optional<int32_t>(7));
  EXPECT_EQ(root->size, std::optional<float>(0.75f));

  const std::optional<DaemonOptions> preview =
      ParseDaemonOptions({"glimmerfall", "--window-id", "0x2a"}, WindowNamed);
  ASSERT_TRUE(preview.has_value());
  // 0x2a is 2 * 16 + 10 = 42. The lookup would still offer 0x400008, so 42 shows that the window
  // option's own value is used.
  EXPECT_EQ(preview->window, std::optional<platform::NativeHandle>(42));

  // Dashes are not stripped without limit: a third one spoils the option, and no options come back
  // at all.
  EXPECT_FALSE(ParseDaemonOptions({"glimmerfall", "---root"}, WindowNamed).has_value());
}

}  // namespace
}  // namespace glimmerfall
