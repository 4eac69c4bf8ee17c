#pragma once
// The in-memory backend: a desktop of configurable mode, a virtual millisecond clock, scripted
// input and a record of everything the program asked of the system. Real programs run on it
// unchanged.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics/pixel_rect.h"

namespace platform {

// Thrown when the program waits for an event that can never come: nothing scripted, no timer.
// A real system would block forever; a test must end instead.
class HeadlessIdle : public std::runtime_error {
 public:
  HeadlessIdle() : std::runtime_error("waiting for an event that nothing will raise") {}
};

class HeadlessBackend : public Backend {
 public:
  struct Config {
    std::optional<DesktopMode> desktop = DesktopMode{1024, 768, 32, 1, 60};
    std::string executablePath = "/opt/glimmerfall/glimmerfall";
    int32_t screenSaverRunning = 0;  // the system state found at start
    bool reportsPreviousState = true;
    uint32_t startMs = 100000;
  };

  HeadlessBackend() : HeadlessBackend(Config{}) {}
  explicit HeadlessBackend(Config config);

  // Scripting: an event raised by the "window system" once the clock reaches atMs.
  void ScriptEvent(uint32_t atMs, const TEvent& event);

  // Copies the damaged rectangles of a finished frame to the in-memory screen (all of it when the
  // frame's size differs from the screen's), as a system backend copies them to its window.
  void PresentFrame(const uint32_t* pixels, int width, int height,
                    const std::vector<graphics::PixelRect>& damaged);
  // What the screen shows: the presented frames as they landed, rectangle by rectangle.
  const std::vector<uint32_t>& Screen() const { return screen_; }

  // What the program asked of the system.
  const std::vector<int32_t>& ScreenSaverStateRequests() const { return stateRequests_; }
  int32_t ScreenSaverRunning() const { return screenSaverRunning_; }
  const std::vector<std::string>& OpenedAddresses() const { return openedAddresses_; }

  uint32_t Milliseconds() override { return nowMs_; }
  std::string ExecutablePath() override { return config_.executablePath; }
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  std::optional<DesktopMode> QueryDesktop() override { return config_.desktop; }
  void SleepUntil(uint32_t deadlineMs) override;

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  Config config_;
  uint32_t nowMs_;
  std::multimap<uint32_t, TEvent> script_;
  int32_t screenSaverRunning_;
  std::vector<int32_t> stateRequests_;
  std::vector<std::string> openedAddresses_;
  std::vector<uint32_t> screen_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace platform
