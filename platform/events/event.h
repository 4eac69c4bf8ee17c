#pragma once
// The event record: one per thing that the window system, the toolkit or a timer raises.
#include <cstdint>

namespace platform {

// Anything that raises events (a timer, a control, a canvas, a window). Events compare their source
// by identity only.
class EventSource {
 public:
  virtual ~EventSource() = default;
};

namespace event_id {
constexpr int32_t kNone = 0;
constexpr int32_t kAppSuspend = 257;
constexpr int32_t kAppResume = 258;
constexpr int32_t kAppTerminate = 259;
constexpr int32_t kKeyDown = 513;
constexpr int32_t kKeyUp = 514;
constexpr int32_t kKeyChar = 515;
constexpr int32_t kKeyRepeat = 516;
constexpr int32_t kMouseDown = 1025;
constexpr int32_t kMouseUp = 1026;
constexpr int32_t kMouseMove = 1027;
constexpr int32_t kMouseWheel = 1028;
constexpr int32_t kTimerTick = 2049;
constexpr int32_t kControlAction = 8193;
constexpr int32_t kCanvasPaint = 8194;
constexpr int32_t kWindowMove = 16385;
constexpr int32_t kWindowSize = 16386;
constexpr int32_t kWindowClose = 16387;
}  // namespace event_id

namespace key_code {
constexpr int32_t kF5 = 116;
}

namespace mouse_button {
constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kMiddle = 3;
}  // namespace mouse_button

struct TEvent {
  int32_t id = event_id::kNone;
  const EventSource* source = nullptr;
  int32_t data = 0;
  int32_t mods = 0;
  int32_t x = 0;
  int32_t y = 0;
  const void* extra = nullptr;
};

}  // namespace platform
