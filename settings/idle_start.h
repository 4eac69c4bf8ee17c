#pragma once
// Starting by itself after some idle minutes, and locking the screen when that run ends, as the
// dialog shows and changes it where the system offers it (Linux: the idle watcher and its login
// entry). The dialog reaches the mechanism only through this interface.
#include <cstdint>
#include <string>

namespace settings {

struct IdleStart {
  bool on = false;
  int32_t minutes = 10;  // 1 to 120
  bool lock = false;
};

constexpr int32_t kFewestIdleMinutes = 1;
constexpr int32_t kMostIdleMinutes = 120;

class IdleStartControl {
 public:
  virtual ~IdleStartControl() = default;
  // What is in force now.
  virtual IdleStart Current() = 0;
  // Puts state in force now and for every login. Empty when done, else a line saying why not.
  virtual std::string Apply(const IdleStart& state) = 0;
};

}  // namespace settings
