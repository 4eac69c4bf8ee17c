#pragma once
// The backend's window classes. Every window of ours forwards its messages to the C++ object that
// made it (a MessageTarget); messages that the object does not take go to DefWindowProcA.
#include "platform/win32/windows_api.h"

namespace platform::win32 {

class MessageTarget {
 public:
  virtual ~MessageTarget() = default;
  // Returns true and sets result when the message was handled.
  virtual bool HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) = 0;
  // Escape or Enter pressed anywhere in this top-level window; true when it took the key.
  virtual bool PressDialogKey(WPARAM /*key*/) { return false; }
};

enum class WindowClass {
  kDisplay,  // the full-screen window: black, no erase flicker
  kToolkit,  // dialog-coloured top-level windows with the program's icon
  kCanvas,   // drawing areas: never erased, we paint every pixel
};

// Creates a window of the class (registered on first use) that forwards to target. The target
// must outlive the window or call ReleaseWindow first.
HWND CreateTargetWindow(WindowClass kind, DWORD exStyle, const char* title, DWORD style, int x,
                        int y, int width, int height, HWND parent, MessageTarget* target);
// Unhooks the window from its C++ object (GWLP_USERDATA), then destroys it if it still exists.
void ReleaseWindow(HWND window);
// The object a window of one of our classes forwards to; none for any other window.
MessageTarget* TargetOf(HWND window);

}  // namespace platform::win32
