#include "platform/win32/win32_control.h"

#include "platform/win32/centred_field.h"
#include "platform/win32/window_class.h"
#include "platform/win32/window_dpi.h"

namespace platform::win32 {

namespace {

struct NativeControl {
  const char* className;
  DWORD style;
  DWORD exStyle;
};

// The window class, styles and edge that make each kind of control.
NativeControl NativeControlFor(ControlKind kind) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case ControlKind::kCentredLabel:
      return {"STATIC", kChild | SS_CENTER, 0};
    case ControlKind::kHorizontalTrackbar:
      return {TRACKBAR_CLASSA, kChild | WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0};
    case ControlKind::kVerticalStepper:
      // Vertical by default, and without a buddy it updates no other control; with the focus, the
      // Up and Down keys step it.
      return {UPDOWN_CLASSA, kChild | WS_TABSTOP | UDS_ARROWKEYS, 0};
    case ControlKind::kTextField:
      return {"EDIT", kChild | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::kPushButton:
      return {"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::kCheckBox:
      return {"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0};
  }
  return {"STATIC", kChild, 0};
}

int TextWidth(HWND window, HFONT font, const char* text) {
  HDC dc = GetDC(window);
  HGDIOBJ previous = SelectObject(dc, font);
  // As wide as DrawText makes it, overhangs included.
  RECT extent{};
  DrawTextA(dc, text, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return extent.right - extent.left;
}

// The trackbar and up-down classes come from common controls v6 (the manifest asks for it).
void RegisterCommonControls() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                 ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
}

}  // namespace

Win32Control::Win32Control(ControlKind kind, const std::string& text, int x, int y, int width,
                           int height, Win32ToolkitWindow& parent)
    : kind_(kind), parent_(parent), x_(x), y_(y), width_(width), height_(height) {
  RegisterCommonControls();
  const NativeControl native = NativeControlFor(kind);
  window_ =
      CreateWindowExA(native.exStyle, native.className, text.c_str(), native.style, x, y, width,
                      height, parent.Window(), nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window_ != nullptr) {
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (kind == ControlKind::kTextField) {
      CentreTextVertically(window_);
    }
    FollowDpi(static_cast<UINT>(parent.Dpi()), parent.Font());
    parent.Adopt(*this);
  }
}

Win32Control::~Win32Control() {
  parent_.Forget(*this);
  ReleaseWindow(window_);
  if (ownFont_ != nullptr) {
    DeleteObject(ownFont_);
  }
}

// The count field is narrow: it keeps no margins, and its text is centred in its height as the
// labels' is. It has the labels' font wherever three digits of it fit inside its sunken edge
// (from 120 dpi on); at lower densities they would not, and it takes seven eighths of that size.
void Win32Control::FollowDpi(UINT dpi, HFONT font) {
  const PixelBox box = ScaleBoxToDpi(x_, y_, width_, height_, static_cast<int32_t>(dpi));
  MoveWindow(window_, box.x, box.y, box.width, box.height, TRUE);
  SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (kind_ != ControlKind::kTextField) {
    return;
  }
  // A new font brings the font's margins back, so they go after each one.
  SendMessageA(window_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
  HFONT previous = ownFont_;
  ownFont_ = nullptr;
  // The formatting rectangle: where the edit draws its text.
  RECT room{};
  SendMessageA(window_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&room));
  if (TextWidth(window_, font, "200") > room.right - room.left) {
    ownFont_ = CreateMessageFont(dpi * 7 / 8);
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(ownFont_), TRUE);
    SendMessageA(window_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(0, 0));
  }
  if (previous != nullptr) {
    DeleteObject(previous);
  }
  RefitCentredText(window_);
}

void Win32Control::SetRange(int32_t lowest, int32_t highest) {
  if (kind_ == ControlKind::kHorizontalTrackbar) {
    SendMessageA(window_, TBM_SETRANGEMIN, FALSE, lowest);
    SendMessageA(window_, TBM_SETRANGEMAX, TRUE, highest);
  } else if (kind_ == ControlKind::kVerticalStepper) {
    SendMessageA(window_, UDM_SETRANGE32, static_cast<WPARAM>(lowest), highest);
  }
}

void Win32Control::SetPosition(int32_t position) {
  if (kind_ == ControlKind::kHorizontalTrackbar) {
    SendMessageA(window_, TBM_SETPOS, TRUE, position);
  } else if (kind_ == ControlKind::kVerticalStepper) {
    SendMessageA(window_, UDM_SETPOS32, 0, position);
  } else if (kind_ == ControlKind::kCheckBox) {
    SendMessageA(window_, BM_SETCHECK, position != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// An edit control notifies its parent of the change while SetWindowText runs.
void Win32Control::SetText(const std::string& text) {
  settingText_ = true;
  SetWindowTextA(window_, text.c_str());
  settingText_ = false;
}

std::string Win32Control::Text() const {
  if (kind_ != ControlKind::kTextField) {
    return {};
  }
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window_)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(window_, text.data(), static_cast<int>(text.size()))));
  return text;
}

void Win32Control::GiveFocus() {
  SetFocus(window_);
}

void Win32Control::SetEnabled(bool enabled) {
  EnableWindow(window_, enabled ? TRUE : FALSE);
}

Win32Control* Win32Control::FromWindow(HWND window) {
  if (window == nullptr) {
    return nullptr;
  }
  return reinterpret_cast<Win32Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

std::optional<TEvent> Win32Control::ActionFor(UINT message, WPARAM wParam) const {
  TEvent event;
  event.id = event_id::kControlAction;
  event.source = this;
  switch (kind_) {
    case ControlKind::kPushButton:
      if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return std::nullopt;
      }
      return event;
    case ControlKind::kHorizontalTrackbar:
      // Every movement: dragging, keys, clicks on the track and the release.
      if (message != WM_HSCROLL) {
        return std::nullopt;
      }
      event.data = static_cast<int32_t>(SendMessageA(window_, TBM_GETPOS, 0, 0));
      return event;
    case ControlKind::kVerticalStepper:
      // SB_THUMBPOSITION follows each change of the position; SB_ENDSCROLL repeats it.
      if (message != WM_VSCROLL || LOWORD(wParam) != SB_THUMBPOSITION) {
        return std::nullopt;
      }
      event.data = static_cast<int32_t>(SendMessageA(window_, UDM_GETPOS32, 0, 0));
      return event;
    case ControlKind::kTextField:
      if (message != WM_COMMAND || settingText_) {
        return std::nullopt;
      }
      if (HIWORD(wParam) == EN_CHANGE) {
        event.data = text_field_action::kEdited;
        return event;
      }
      if (HIWORD(wParam) == EN_KILLFOCUS) {
        event.data = text_field_action::kFocusLeft;
        return event;
      }
      return std::nullopt;
    case ControlKind::kCheckBox:
      if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) {
        return std::nullopt;
      }
      event.data = SendMessageA(window_, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
      return event;
    case ControlKind::kCentredLabel:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform::win32
