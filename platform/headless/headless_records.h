#pragma once
// What the headless window system keeps of everything the program created or a test registered.
// Records outlive the objects the program holds, so a test can read them after a mode returned.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_screen.h"
#include "platform/window_system.h"

namespace platform {

class HeadlessCanvas;

struct WindowRecord {
  NativeHandle handle = 0;
  // Another program's window (a host), registered by a test; the rest are the program's own.
  bool foreign = false;
  std::string title;
  WindowStyle style = WindowStyle::kHidden;
  // As created: for a titled window the client area, else the outer rectangle.
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  WindowEdges windowRect;  // outer rectangle, screen coordinates
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  // Set by MakeVisibleChild.
  NativeHandle parent = 0;
  bool visibleChild = false;
  bool destroyed = false;
  // A foreign window of X11's InputOnly class: it takes input but shows nothing.
  bool inputOnly = false;
  const ToolkitWindow* object = nullptr;  // none for foreign windows and once the window is gone
  // Set by SetDialogKeys: the controls that Enter and Escape press.
  const Control* defaultButton = nullptr;
  const Control* cancelButton = nullptr;
};

struct ControlRecord {
  ControlKind kind = ControlKind::kCentredLabel;
  std::string text;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  NativeHandle parent = 0;
  // A new slider's range is 0 to 100, as the common controls start.
  int32_t lowest = 0;
  int32_t highest = 100;
  int32_t position = 0;
  const Control* object = nullptr;
};

struct CanvasRecord {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  NativeHandle parent = 0;      // the toolkit window it was created in
  NativeHandle attachedTo = 0;  // the foreign window it covers (AttachCanvas)
  bool bordered = false;
  bool redrawRequested = false;
  HeadlessScreen screen;
  HeadlessCanvas* object = nullptr;
};

struct PresentRecord {
  uint32_t atMs = 0;
  bool afterVerticalBlank = false;
};

// One monitor of the full-screen display, with what was presented on it.
struct MonitorRecord {
  WindowEdges rect;
  HeadlessScreen screen;
  // False while other windows cover the monitor whole, as the test switches it.
  bool seen = true;
};

class HeadlessFullScreen;

struct FullScreenRecord {
  FullScreenRequest request;
  bool open = true;
  bool pointerHidden = false;
  // The run told the display that input ended it (where a lock would follow).
  bool handedOverAfterInput = false;
  std::map<int32_t, int32_t> keyPresses;  // key code -> key-downs not yet taken
  std::vector<PresentRecord> presents;
  // The monitors covered now, the primary first.
  std::vector<MonitorRecord> monitors;
  int layoutChanges = 0;
  HeadlessFullScreen* object = nullptr;
};

}  // namespace platform
