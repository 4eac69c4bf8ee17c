#pragma once
// The Windows headers for the Win32 backend's own files, never for a portable one. They all come in
// here, before the macros that windows.h defines under the names of our methods (LoadImage,
// CreateWindow, DrawText, ...) and near/far are taken back, so that a file of this folder sees the
// portable headers as every other file does; the backend calls the explicit ...A functions, and
// the ...W ones wherever a path or other text of the user passes.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <dwmapi.h>
#include <mmsystem.h>
#include <shellapi.h>

#undef LoadImage
#undef CreateWindow
#undef DrawText
#undef near
#undef far

#include <cstdint>

#include "platform/window_system.h"

namespace platform::win32 {

// Handles travel as 32 bits and are sign-extended back, as Windows itself does between 32- and
// 64-bit processes.
inline HWND ToHwnd(NativeHandle handle) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(handle));
}
inline NativeHandle ToNativeHandle(HWND window) {
  return static_cast<NativeHandle>(reinterpret_cast<intptr_t>(window));
}

}  // namespace platform::win32
