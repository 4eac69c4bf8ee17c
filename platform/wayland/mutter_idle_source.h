#pragma once
// Mutter's word on the user's activity, for the full-screen run on GNOME's compositor: mutter 43
// offers clients neither idle protocol, and on a headless or remote seat it may give our surfaces
// no keyboard, yet it counts every input in its IdleMonitor. The D-Bus side runs in the watcher
// program (glimmerfall-watcher --user-activity), a child of the run, so that the run never maps
// GLib; its reports come over a pipe, watched in the run's wait like the compositor's connection.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wayland/idle/idle_signal.h"
#include "platform/wayland/wayland_connection.h"

namespace platform::wayland {

class MutterIdleSource : public IdleSignal, public WatchedSource {
 public:
  // None where the session bus has no Mutter IdleMonitor, or the watcher program cannot start.
  static std::unique_ptr<MutterIdleSource> Start(uint32_t timeoutMs, Changed changed);
  ~MutterIdleSource() override;
  MutterIdleSource(const MutterIdleSource&) = delete;
  MutterIdleSource& operator=(const MutterIdleSource&) = delete;

  // The report's pipe; -1 once the reporter has gone.
  int FileDescriptor() const override { return pipe_; }
  // Reads what the reporter wrote and tells each change.
  void Dispatch() override;

 private:
  MutterIdleSource(pid_t reporter, int pipe, Changed changed);
  // Ends the reporter, if it still runs, and reaps it.
  void Stop();

  pid_t reporter_;
  int pipe_;
  Changed changed_;
  // A line not yet complete.
  std::string partial_;
};

}  // namespace platform::wayland
