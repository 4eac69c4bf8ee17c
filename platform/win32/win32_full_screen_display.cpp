#include "platform/win32/win32_full_screen_display.h"

#include <cstring>
#include <optional>

#include "platform/win32/input_events.h"
#include "platform/win32/pixel_copy.h"
#include "platform/win32/vertical_blank.h"

namespace platform::win32 {
namespace {

// GUID_CONSOLE_DISPLAY_STATE, spelt out so that no GUID library need be linked.
constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

// The console display's new state from a power-setting broadcast: 0 off, 1 on, 2 dimmed; none
// for any other setting.
std::optional<DWORD> ConsoleDisplayState(LPARAM lParam) {
  const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
  if (setting == nullptr || !IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) ||
      setting->DataLength < sizeof(DWORD)) {
    return std::nullopt;
  }
  DWORD state = 0;
  std::memcpy(&state, setting->Data, sizeof state);
  return state;
}

}  // namespace

Win32FullScreenDisplay::Win32FullScreenDisplay(EventQueue& queue, const FullScreenRequest& request)
    : queue_(queue), surface_(request.width, request.height), vsyncWorks_(DwmFlushWaits()) {
  // The desktop's own mode is kept, so the window only has to cover the primary monitor, which
  // starts at the screen origin.
  window_ =
      CreateTargetWindow(WindowClass::kDisplay, WS_EX_TOPMOST, "Glimmerfall", WS_POPUP | WS_VISIBLE,
                         0, 0, request.width, request.height, nullptr, this);
  if (window_ != nullptr) {
    SetForegroundWindow(window_);
    SetFocus(window_);
    // The current state arrives at once, the changes as they happen.
    powerNotification_ = RegisterPowerSettingNotification(window_, &kConsoleDisplayState,
                                                          DEVICE_NOTIFY_WINDOW_HANDLE);
  }
}

Win32FullScreenDisplay::~Win32FullScreenDisplay() {
  if (powerNotification_ != nullptr) {
    UnregisterPowerSettingNotification(powerNotification_);
  }
  ReleaseWindow(window_);
}

void Win32FullScreenDisplay::HidePointer() {
  ShowCursor(FALSE);
}

int32_t Win32FullScreenDisplay::TakeKeyPressCount(int32_t keyCode) {
  const auto found = keyPresses_.find(keyCode);
  if (found == keyPresses_.end()) {
    return 0;
  }
  const int32_t count = found->second;
  keyPresses_.erase(found);
  return count;
}

void Win32FullScreenDisplay::Present(bool afterVerticalBlank) {
  const std::vector<graphics::PixelRect> damaged = surface_.FinishFrame();
  if (afterVerticalBlank && vsyncWorks_) {
    WaitForVerticalBlank();
  }
  if (HDC dc = GetDC(window_)) {
    CopyPixels(dc, surface_.Pixels(), surface_.Width(), surface_.Height(), damaged);
    ReleaseDC(window_, dc);
  }
}

// Every event of the display has no source.
bool Win32FullScreenDisplay::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT& result) {
  result = 0;
  if (std::optional<TEvent> input = InputEvent(message, wParam, lParam)) {
    if (input->id == event_id::kKeyDown) {
      ++keyPresses_[input->data];
    }
    queue_.Post(*input);
    return true;
  }
  switch (message) {
    case WM_ACTIVATEAPP:
      queue_.Post(ActivationEvent(wParam));
      return true;
    case WM_CLOSE: {
      TEvent event;
      event.id = event_id::kAppTerminate;
      queue_.Post(event);
      return true;
    }
    case WM_PAINT: {
      // A repaint request from the system shows the whole last frame.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      CopyAllPixels(dc, surface_.Pixels(), surface_.Width(), surface_.Height());
      EndPaint(window, &paint);
      return true;
    }
    case WM_POWERBROADCAST:
      if (wParam == PBT_POWERSETTINGCHANGE) {
        if (const std::optional<DWORD> state = ConsoleDisplayState(lParam)) {
          displayOff_ = *state == 0;
        }
      }
      result = TRUE;
      return true;
    case WM_SYSCOMMAND:
      // No other screen saver and no monitor power-down over the running one.
      return (wParam & 0xFFF0) == SC_SCREENSAVE || (wParam & 0xFFF0) == SC_MONITORPOWER;
    default:
      return false;
  }
}

}  // namespace platform::win32
