#include "platform/win32/win32_full_screen_display.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/win32/input_events.h"
#include "platform/win32/monitor_layout.h"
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

int Width(const WindowEdges& edges) {
  return edges.right - edges.left;
}

int Height(const WindowEdges& edges) {
  return edges.bottom - edges.top;
}

bool SameEdges(const WindowEdges& a, const WindowEdges& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Mouse moves and buttons carry the pointer's position; the wheel and keys do not.
bool CarriesPosition(int32_t id) {
  return id == event_id::kMouseMove || id == event_id::kMouseDown || id == event_id::kMouseUp;
}

}  // namespace

// The desktop's mode is left as it is: the monitors, not the request, say where each surface lies
// and how large it is.
Win32FullScreenDisplay::Win32FullScreenDisplay(EventQueue& queue, const FullScreenRequest&)
    : queue_(queue), vsyncWorks_(DwmFlushWaits()) {
  virtualScreen_ = VirtualScreen();
  window_ = CreateTargetWindow(WindowClass::kDisplay, WS_EX_TOPMOST, "Glimmerfall",
                               WS_POPUP | WS_VISIBLE, virtualScreen_.left, virtualScreen_.top,
                               Width(virtualScreen_), Height(virtualScreen_), nullptr, this);
  LayOut();
  layoutChanged_ = false;  // the run starts from this layout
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

void Win32FullScreenDisplay::LayOut() {
  virtualScreen_ = VirtualScreen();
  if (window_ != nullptr) {
    SetWindowPos(window_, HWND_TOPMOST, virtualScreen_.left, virtualScreen_.top,
                 Width(virtualScreen_), Height(virtualScreen_), SWP_NOACTIVATE);
  }
  // A mode switch may change the rate alone.
  if (HDC desktop = GetDC(nullptr)) {
    refreshHz_ = GetDeviceCaps(desktop, VREFRESH);
    ReleaseDC(nullptr, desktop);
  }
  const std::vector<WindowEdges> monitors = DisplayMonitors();
  const bool unchanged =
      std::equal(monitors.begin(), monitors.end(), monitors_.begin(), monitors_.end(),
                 [](const WindowEdges& edges, const auto& monitor) {
                   return SameEdges(edges, monitor->edges);
                 });
  layoutChanged_ = layoutChanged_ || !unchanged;
  std::vector<std::unique_ptr<MonitorSurface>> laidOut;
  for (const WindowEdges& edges : monitors) {
    const auto kept = std::find_if(monitors_.begin(), monitors_.end(), [&](const auto& monitor) {
      return monitor && SameEdges(monitor->edges, edges);
    });
    if (kept != monitors_.end()) {
      laidOut.push_back(std::move(*kept));
    } else {
      laidOut.push_back(std::make_unique<MonitorSurface>(
          MonitorSurface{edges, graphics::Surface(Width(edges), Height(edges))}));
    }
  }
  monitors_ = std::move(laidOut);
}

std::vector<FullScreenMonitor> Win32FullScreenDisplay::Monitors() {
  std::vector<FullScreenMonitor> monitors;
  for (const auto& monitor : monitors_) {
    monitors.push_back(FullScreenMonitor{monitor->edges, &monitor->surface});
  }
  return monitors;
}

bool Win32FullScreenDisplay::TakeLayoutChange() {
  const bool changed = layoutChanged_;
  layoutChanged_ = false;
  return changed;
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

// The surface's own coordinates, moved to the monitor's place in the window by the viewport.
void Win32FullScreenDisplay::CopyToWindow(HDC dc, const MonitorSurface& monitor,
                                          const std::vector<graphics::PixelRect>& rects) const {
  POINT previous;
  SetViewportOrgEx(dc, monitor.edges.left - virtualScreen_.left,
                   monitor.edges.top - virtualScreen_.top, &previous);
  const graphics::Surface& surface = monitor.surface;
  CopyPixels(dc, surface.Pixels(), surface.Width(), surface.Height(), rects);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

void Win32FullScreenDisplay::Present(int32_t refreshes) {
  std::vector<std::vector<graphics::PixelRect>> damaged;
  for (const auto& monitor : monitors_) {
    damaged.push_back(monitor->surface.FinishFrame());
  }
  if (vsyncWorks_) {
    refreshWaits_.WaitFor(compositor_, refreshes);
  }
  if (HDC dc = GetDC(window_)) {
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
      CopyToWindow(dc, *monitors_[i], damaged[i]);
    }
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
    if (CarriesPosition(input->id)) {
      // The window starts at the virtual screen's corner; positions travel in screen pixels.
      input->x += virtualScreen_.left;
      input->y += virtualScreen_.top;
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
    case WM_DISPLAYCHANGE:
      // A monitor came, went, moved or changed its mode: cover the new virtual screen.
      LayOut();
      InvalidateRect(window, nullptr, TRUE);
      return true;
    case WM_PAINT: {
      // A repaint request from the system shows every monitor's whole last frame; the gaps
      // between monitors stay black from the class's brush.
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      for (const auto& monitor : monitors_) {
        const graphics::Surface& surface = monitor->surface;
        CopyToWindow(dc, *monitor, {graphics::PixelRect{0, 0, surface.Width(), surface.Height()}});
      }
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
