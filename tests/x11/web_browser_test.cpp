#include "platform/x11/web_browser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/common/temp_directory.h"

namespace platform::x11 {
namespace {

constexpr const char* kAddress = "https://example.test/page?a=1&b=2";

// A stand-in opener that records its arguments, one a line, and exits with the given status.
void WriteOpener(const TempDirectory& bin, const std::string& name, int status) {
  const std::string path = bin.Path(name);
  WriteBytes(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" >\"" + path + ".got\"\nexit " +
                       std::to_string(status) + "\n");
  chmod(path.c_str(), 0755);
}

// Waits a while for the file to have text; the openers run after OpenInBrowser returns.
std::string TextOnceWritten(const std::string& path) {
  for (int i = 0; i < 200 && ReadBytes(path).empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return ReadBytes(path);
}

TEST(WebBrowser, XdgOpenFirstThenGioOpenThenOneLineThatNamesTheAddress) {
  const struct {
    const char* name;
    int xdgOpenStatus;  // -1: no xdg-open
    int gioStatus;      // -1: no gio
    bool gioRuns;
    bool told;
  } cases[] = {
      {"xdg-open opens it", 0, 0, false, false}, {"xdg-open fails", 3, 0, true, false},
      {"no xdg-open", -1, 0, true, false},       {"both fail", 4, 2, true, true},
      {"neither is there", -1, -1, false, true},
  };
  const char* const savedPath = std::getenv("PATH");
  const std::string path = savedPath != nullptr ? savedPath : "";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory bin;
    if (c.xdgOpenStatus >= 0) {
      WriteOpener(bin, "xdg-open", c.xdgOpenStatus);
    }
    if (c.gioStatus >= 0) {
      WriteOpener(bin, "gio", c.gioStatus);
    }
    // The openers' stderr, which they inherit and write after the call has returned.
    const std::string errPath = bin.Path("stderr");
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int savedErr = dup(STDERR_FILENO);
    dup2(err, STDERR_FILENO);
    setenv("PATH", bin.Path().c_str(), 1);
    OpenInBrowser(kAddress);
    setenv("PATH", path.c_str(), 1);
    dup2(savedErr, STDERR_FILENO);
    close(savedErr);
    close(err);

    if (c.xdgOpenStatus >= 0) {
      EXPECT_EQ(TextOnceWritten(bin.Path("xdg-open.got")), std::string(kAddress) + "\n");
    }
    if (c.gioRuns) {
      EXPECT_EQ(TextOnceWritten(bin.Path("gio.got")), std::string("open\n") + kAddress + "\n");
    }
    if (c.told) {
      EXPECT_EQ(TextOnceWritten(errPath), std::string(program_invocation_short_name) +
                                              ": could not open " + kAddress +
                                              " (neither xdg-open nor gio open could); open it "
                                              "in a web browser\n");
    } else {
      // Whatever ran has finished once its record is written; a line would follow at once.
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EXPECT_EQ(ReadBytes(errPath), "");
      EXPECT_EQ(ReadBytes(bin.Path("gio.got")).empty(), !c.gioRuns);
    }
  }
}

}  // namespace
}  // namespace platform::x11
