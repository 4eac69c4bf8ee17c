#include "app/session_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/common/temp_directory.h"

namespace glimmerfall {
namespace {

// Delays under one second would start the run again as soon as input ends it: refused as a
// mistake (status 1) before anything is written or started.
TEST(SessionCommand, DelaysUnderOneSecondAreRefused) {
  TempDirectory config;
  const settings::EnvironmentLookup environment =
      [&](const std::string& name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") {
      return config.Path();
    }
    return std::nullopt;
  };
  using Kind = SessionCommand::Kind;
  for (const Kind kind : {Kind::kIdle, Kind::kAutostart}) {
    for (const char* minutes : {"0.000001", "0.016", "0"}) {
      SCOPED_TRACE(minutes);
      std::ostringstream out;
      std::ostringstream err;
      EXPECT_EQ(RunSessionCommand({kind, minutes}, environment, out, err), 1);
      EXPECT_EQ(out.str(), "");
      const std::string said = err.str();
      EXPECT_EQ(said.back(), '\n');
      EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
      if (std::string(minutes) != "0") {
        EXPECT_NE(said.find("shorter than one second"), std::string::npos) << said;
      }
      EXPECT_FALSE(std::filesystem::exists(config.Path("autostart"))) << said;
    }
  }
}

}  // namespace
}  // namespace glimmerfall
