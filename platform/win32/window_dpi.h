#pragma once
// A window's density and what depends on it: its frame and the message font. The per-monitor calls
// exist from Windows 10 (1607) on; before that every window has the system's density.
#include "platform/win32/windows_api.h"

namespace platform::win32 {

UINT WindowDpi(HWND window);
// AdjustWindowRectEx with the frame's metrics at that density.
void AdjustRectForDpi(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);
// The font of message boxes and dialogs (SPI_GETNONCLIENTMETRICS) at that density; the caller
// deletes it.
HFONT CreateMessageFont(UINT dpi);

}  // namespace platform::win32
