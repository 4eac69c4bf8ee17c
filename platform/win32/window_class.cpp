/*
 * Ties each native window to a C++ object through the window's user data slot. CreateTargetWindow
 * hands the object over as the creation parameter, and the shared window procedure stores it, then
 * offers it the window's messages before the default handling. TargetOf reads the same slot back,
 * and ReleaseWindow empties it ahead of destruction.
 */
#include "platform/win32/window_class.h"

#include <cstring>

namespace platform::win32 {

// In the order of WindowClass.
static const char* const kClassNames[3] = {"GlimmerfallDisplay", "GlimmerfallWindow",
                                           "GlimmerfallCanvas"};

// Finds the window's target (stored at WM_NCCREATE) and lets it handle the message.
static LRESULT CALLBACK ForwardingProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* target = reinterpret_cast<MessageTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  LRESULT result = 0;
  // The target is null before WM_NCCREATE (WM_GETMINMAXINFO can come earlier) and again after
  // ReleaseWindow; such messages get the default handling.
  if (target != nullptr && target->HandleMessage(window, message, wParam, lParam, result)) {
    return result;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Registers the class on first use and returns its name.
static const char* ClassName(WindowClass kind) {
  static bool registered[3] = {};
  const char* const* names = kClassNames;
  const int index = static_cast<int>(kind);
  if (!registered[index]) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ForwardingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.lpszClassName = names[index];
    switch (kind) {
      case WindowClass::kDisplay:
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        break;
      case WindowClass::kToolkit:
        // A class names a system colour by its index plus one, which keeps index 0 distinct from a
        // null brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(1));
        break;
      case WindowClass::kCanvas:
        break;
    }
    RegisterClassExA(&windowClass);
    registered[index] = true;
  }
  return names[index];
}

HWND CreateTargetWindow(WindowClass kind, DWORD exStyle, const char* title, DWORD style, int x,
                        int y, int width, int height, HWND parent, MessageTarget* target) {
  return CreateWindowExA(exStyle, ClassName(kind), title, style, x, y, width, height, parent,
                         nullptr, GetModuleHandleA(nullptr), target);
}

// By its class's name: Wine reports a class's procedure as a handle of its own, not as the
// function registered.
MessageTarget* TargetOf(HWND window) {
  // Room for our longest name, 18 characters and the terminator; a longer foreign name is cut to
  // 31 characters and cannot match.
  char name[32] = {};
  if (window == nullptr || GetClassNameA(window, name, sizeof name) == 0) {
    return nullptr;
  }
  // Other windows may keep anything in their user data, so the slot is cast only after the class
  // name matches.
  for (const char* ours : kClassNames) {
    if (std::strcmp(name, ours) == 0) {
      return reinterpret_cast<MessageTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
  }
  return nullptr;
}

void ReleaseWindow(HWND window) {
  if (window != nullptr && IsWindow(window)) {
    // Must come before DestroyWindow, which sends WM_DESTROY before it returns: a toolkit window
    // still attached would post a close event from its own destructor.
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
}

}  // namespace platform::win32
