/*
 * Answers density questions with the per-monitor calls of user32, looked up by name at run time,
 * and falls back to system-wide ones when a call is absent or fails. Each lookup result stays in a
 * function-local static, so it is made once.
 */
#include "platform/win32/window_dpi.h"

namespace platform::win32 {

namespace {

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiCall = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiCall = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// The newer call from user32, or none on a system without it.
template <typename Call>
Call User32Call(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 != nullptr
             ? reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
             : nullptr;
}

// Never returns zero, so CreateMessageFont can divide by it.
UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : USER_DEFAULT_SCREEN_DPI;
  if (screen != nullptr) {
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND window) {
  static const auto getDpiForWindow = User32Call<GetDpiForWindowCall>("GetDpiForWindow");
  const UINT dpi = getDpiForWindow != nullptr ? getDpiForWindow(window) : 0;
  // GetDpiForWindow reports an invalid window as 0, which takes the same fallback as a missing
  // call.
  return dpi != 0 ? dpi : SystemDpi();
}

void AdjustRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
  static const auto adjust = User32Call<AdjustWindowRectExForDpiCall>("AdjustWindowRectExForDpi");
  // The fallback ignores dpi and adds a frame of the system's metrics.
  if (adjust == nullptr || !adjust(&rect, style, FALSE, exStyle, dpi)) {
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  }
}

HFONT CreateMessageFont(UINT dpi) {
  static const auto forDpi =
      User32Call<SystemParametersInfoForDpiCall>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (forDpi == nullptr || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    // The system's metrics are at the system's density.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
      // A stock font may be passed to DeleteObject without harm, so the caller treats it like a
      // created one.
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    // Rescales from the system's density: a height of -12 at 96 dpi becomes -18 for 144. The sign
    // survives, and a negative height means character height rather than cell height.
    metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi),
                                            static_cast<int>(SystemDpi()));
  }
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace platform::win32
