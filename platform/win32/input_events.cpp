#include "platform/win32/input_events.h"

namespace platform::win32 {

// The virtual-key code, with the left and right shift, control and alt keys told apart (160-165).
static int32_t KeyCode(WPARAM virtualKey, LPARAM lParam) {
  const bool extended = (lParam & (1 << 24)) != 0;
  switch (virtualKey) {
    case VK_SHIFT: {
      const UINT scanCode = (static_cast<UINT>(lParam) >> 16) & 0xFF;
      const UINT sided = MapVirtualKeyA(scanCode, MAPVK_VSC_TO_VK_EX);
      return static_cast<int32_t>(sided == VK_RSHIFT ? VK_RSHIFT : VK_LSHIFT);
    }
    case VK_CONTROL:
      return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return extended ? VK_RMENU : VK_LMENU;
    default:
      return static_cast<int32_t>(virtualKey);
  }
}

// Modifier keys held now: 1 shift, 2 control, 4 alt, 8 the Windows key.
static int32_t HeldModifiers() {
  const auto held = [](int key) { return GetKeyState(key) < 0; };
  return (held(VK_SHIFT) ? 1 : 0) | (held(VK_CONTROL) ? 2 : 0) | (held(VK_MENU) ? 4 : 0) |
         (held(VK_LWIN) || held(VK_RWIN) ? 8 : 0);
}

// An event with the modifiers held now and the pointer position that lParam carries.
static TEvent Make(int32_t id, int32_t data, LPARAM lParam) {
  TEvent event;
  event.id = id;
  event.data = data;
  event.mods = HeldModifiers();
  event.x = static_cast<int16_t>(LOWORD(lParam));
  event.y = static_cast<int16_t>(HIWORD(lParam));
  return event;
}

std::optional<TEvent> InputEvent(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const bool wasDown = (lParam & (1 << 30)) != 0;
      return Make(wasDown ? event_id::kKeyRepeat : event_id::kKeyDown, KeyCode(wParam, lParam), 0);
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return Make(event_id::kKeyUp, KeyCode(wParam, lParam), 0);
    case WM_CHAR:
    case WM_SYSCHAR:
      return Make(event_id::kKeyChar, static_cast<int32_t>(wParam), 0);
    case WM_LBUTTONDOWN:
      return Make(event_id::kMouseDown, mouse_button::kLeft, lParam);
    case WM_RBUTTONDOWN:
      return Make(event_id::kMouseDown, mouse_button::kRight, lParam);
    case WM_MBUTTONDOWN:
      return Make(event_id::kMouseDown, mouse_button::kMiddle, lParam);
    case WM_LBUTTONUP:
      return Make(event_id::kMouseUp, mouse_button::kLeft, lParam);
    case WM_RBUTTONUP:
      return Make(event_id::kMouseUp, mouse_button::kRight, lParam);
    case WM_MBUTTONUP:
      return Make(event_id::kMouseUp, mouse_button::kMiddle, lParam);
    case WM_MOUSEMOVE:
      return Make(event_id::kMouseMove, 0, lParam);
    case WM_MOUSEWHEEL:
      // Wheel positions arrive in screen coordinates; only the notches are passed on.
      return Make(event_id::kMouseWheel, GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, 0);
    default:
      return std::nullopt;
  }
}

TEvent ActivationEvent(WPARAM active) {
  TEvent event;
  event.id = active != 0 ? event_id::kAppResume : event_id::kAppSuspend;
  return event;
}

}  // namespace platform::win32
