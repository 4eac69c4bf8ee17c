#pragma once
// The Linux backend: the system clock, the executable's path, the browser, and the message wait.
#include "platform/backend.h"

namespace platform {

class X11Backend : public Backend {
 public:
  uint32_t Milliseconds() override;
  std::string ExecutablePath() override;
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  std::optional<DesktopMode> QueryDesktop() override;
  void SleepUntil(uint32_t deadlineMs) override;

  void WaitAndDeliverMessages() override;
  void DeliverPendingMessages() override;

 private:
  // Linux has no system-wide running flag; the state lives with the process.
  int32_t screenSaverRunning_ = 0;
};

}  // namespace platform
