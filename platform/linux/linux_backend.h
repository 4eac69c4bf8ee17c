#pragma once
// What both Linux window systems share: the monotonic clock, the running state as a per-user lock,
// the browser through xdg-open, SIGTERM, SIGINT and SIGHUP read as messages, and the settings
// dialog, whose windows and controls come from the dialog module whichever window system it draws
// on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/linux/dialog_routing.h"
#include "platform/linux/lock_handover.h"
#include "platform/x11/running_lock.h"
#include "platform/x11/termination_signals.h"

namespace platform {

class LinuxBackend : public Backend {
 public:
  explicit LinuxBackend(DialogDisplay dialogDisplay);

  uint32_t Milliseconds() override;
  std::string ExecutablePath() override;
  void SetScreenSaverRunning(int32_t running, int32_t* previous) override;
  void OpenWebAddress(const std::string& address) override;
  void SleepUntil(uint32_t deadlineMs) override;
  std::unique_ptr<Control> CreateControl(ControlKind kind, const std::string& text, int32_t x,
                                         int32_t y, int32_t width, int32_t height,
                                         ToolkitWindow& parent) override;
  std::string ThemeScreenSaverManager() override { return dialog_.ThemeScreenSaverManager(); }

 protected:
  // How long the message wait may block: until the next timer deadline or termination repeat.
  std::optional<uint32_t> LongestWait();
  // Raises application terminate when a termination signal is due.
  void DeliverTermination();

  x11::TerminationSignals signals_;
  DialogRouting dialog_;
  // Set when a watcher started this run to lock the session on wake; the full-screen display's.
  // A termination signal ends the wait for the lock too.
  std::unique_ptr<LockHandover> lockHandover_ =
      LockHandover::FromEnvironment(signals_.FileDescriptor());

 private:
  std::optional<x11::RunningLock> runningLock_;
};

}  // namespace platform
