// dialog_text_fit [HOLD_MS]: runs the real settings dialog in this process and, once it is shown,
// measures the text of every label, push button and the count field (holding "200") in the font
// each control really has against the room the control gives it, and whether the field has the
// labels' font with its line in the middle of its box. Prints one line per control,
// keeps the dialog open HOLD_MS (for a screenshot), then closes it as the close box does.
// Exit status 0 when every text was measured and fits, 1 otherwise.
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#undef LoadImage
#undef CreateWindow
#undef DrawText

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "platform/native_backend.h"

namespace {

int failures = 0;
int measured = 0;
UINT holdMs = 0;
HWND dialog = nullptr;
WPARAM labelFont = 0;

std::string Narrow(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

void Report(const char* kind, const std::wstring& text, SIZE size, const RECT& room) {
  ++measured;
  const LONG roomWidth = room.right - room.left;
  const LONG roomHeight = room.bottom - room.top;
  const bool fits = size.cx <= roomWidth && size.cy <= roomHeight;
  std::printf("%-7s %-36s text %3ldx%-3ld room %3ldx%-3ld %s\n", kind,
              ("\"" + Narrow(text) + "\"").c_str(), size.cx, size.cy, roomWidth, roomHeight,
              fits ? "fits" : "CLIPPED");
  failures += fits ? 0 : 1;
}

// The text as the control draws it: a label wraps at word breaks within its width (a word longer
// than the width widens the measured rectangle), a button and the field keep one line.
SIZE Extent(HWND control, const std::wstring& text, LONG wrapWidth) {
  HDC dc = GetDC(control);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, wrapWidth, 0};
  const UINT format = wrapWidth > 0 ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_NOPREFIX | format);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

BOOL CALLBACK MeasureChild(HWND child, LPARAM) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  const std::wstring kind = className;
  wchar_t text[128] = {};
  GetWindowTextW(child, text, 128);
  RECT room{};
  GetClientRect(child, &room);
  if (_wcsicmp(className, L"Static") == 0) {
    labelFont = static_cast<WPARAM>(SendMessageW(child, WM_GETFONT, 0, 0));
    Report("label", text, Extent(child, text, room.right), room);
  } else if (_wcsicmp(className, L"Button") == 0) {
    // A push button keeps its edge and focus rectangle, 3 pixels at 96 dpi, around its text.
    const int edge = MulDiv(3, static_cast<int>(GetDpiForWindow(child)), 96);
    InflateRect(&room, -edge, -edge);
    Report("button", text, Extent(child, text, 0), room);
  } else if (_wcsicmp(className, L"Edit") == 0) {
    SetWindowTextW(child, L"200");
    // The formatting rectangle: the client area less the margins.
    SendMessageW(child, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
    Report("field", L"200", Extent(child, L"200", 0), room);
    // Its text looks like the label's beside it: the same font wherever three digits of it fit,
    // its line in the middle of the box (the client area is the line), to a pixel.
    RECT box{};
    GetWindowRect(child, &box);
    RECT line{};
    GetClientRect(child, &line);
    MapWindowPoints(child, nullptr, reinterpret_cast<POINT*>(&line), 2);
    const LONG twiceOff = (line.top + line.bottom) - (box.top + box.bottom);
    HDC dc = GetDC(child);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(labelFont));
    RECT inLabelFont{};
    DrawTextW(dc, L"200", -1, &inLabelFont, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(child, dc);
    const bool labelsFont = static_cast<WPARAM>(SendMessageW(child, WM_GETFONT, 0, 0)) == labelFont;
    const bool sameFont = labelsFont || inLabelFont.right > room.right - room.left;
    const bool centred = twiceOff >= -2 && twiceOff <= 2;
    std::printf("field   font %s the labels', line of %ld in a box of %ld, %s\n",
                labelsFont ? "is"
                : sameFont ? "is smaller than (three digits would not fit)"
                           : "IS NOT",
                line.bottom - line.top, box.bottom - box.top, centred ? "centred" : "NOT CENTRED");
    failures += sameFont && centred ? 0 : 1;
  }
  return TRUE;
}

void CALLBACK CloseDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
}

void CALLBACK Measure(HWND, UINT, UINT_PTR timer, DWORD) {
  dialog = FindWindowW(nullptr, L"Glimmerfall Preferences");
  if (dialog == nullptr || !IsWindowVisible(dialog)) {
    return;
  }
  KillTimer(nullptr, timer);
  RECT client{};
  GetClientRect(dialog, &client);
  std::printf("window at %u dpi, client area %ldx%ld\n", GetDpiForWindow(dialog), client.right,
              client.bottom);
  EnumChildWindows(dialog, MeasureChild, 0);
  std::fflush(stdout);
  SetTimer(nullptr, 0, holdMs > 0 ? holdMs : 1, CloseDialog);
}

}  // namespace

int main(int argc, char** argv) {
  holdMs = argc > 1 ? static_cast<UINT>(std::strtoul(argv[1], nullptr, 10)) : 0;
  // A thread timer: the dialog's own message loop calls it.
  SetTimer(nullptr, 0, 200, Measure);
  glimmerfall::RunGlimmerfall(platform::CreateNativeBackend(), {argv[0], "/c"});
  std::printf("%d of %d texts do not fit\n", failures, measured);
  // Seven texts: three labels, three buttons and the field.
  return failures == 0 && measured >= 7 ? 0 : 1;
}
