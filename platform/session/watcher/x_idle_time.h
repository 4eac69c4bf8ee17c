#pragma once
// The X server's count of time without input (the MIT-SCREEN-SAVER extension).
#include <cstdint>
#include <memory>

namespace platform::session {

class XIdleTime {
 public:
  // None when no X server answers on $DISPLAY or it lacks the extension.
  static std::unique_ptr<XIdleTime> Open();
  ~XIdleTime();
  XIdleTime(const XIdleTime&) = delete;
  XIdleTime& operator=(const XIdleTime&) = delete;

  uint64_t IdleMs();
  // Readable when the server writes or goes away.
  int FileDescriptor() const;
  // Reads what the server sent. A server that has gone ends the watcher with status 0: the
  // session is over, and a run on that server ends with it by itself.
  void Drain();

 private:
  struct Connection;
  explicit XIdleTime(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace platform::session
