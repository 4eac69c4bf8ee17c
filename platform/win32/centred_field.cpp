/*
 * Subclasses an edit control so that its client area is one text line high, which turns the rest
 * of the box into non-client bands. The subclass procedure therefore also paints those bands and
 * answers hit tests for them. CentreTextVertically installs it and then has the frame
 * recalculated, as the edit's layout was settled before the subclass existed.
 */
#include "platform/win32/centred_field.h"

namespace platform::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

int LineHeight(HWND edit) {
  HDC dc = GetDC(edit);
  // A fresh DC carries the system font, so the edit's own is selected for measuring and the old
  // one put back before release.
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(edit, dc);
  return metrics.tmHeight;
}

// The client area in window coordinates.
RECT ClientInWindow(HWND edit) {
  RECT client{};
  GetClientRect(edit, &client);
  MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
  RECT window{};
  GetWindowRect(edit, &window);
  // GetWindowDC draws from the window's corner, so the screen position is taken off.
  OffsetRect(&client, -window.left, -window.top);
  return client;
}

LRESULT CALLBACK CentredFieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR) {
  switch (message) {
    case WM_NCCALCSIZE: {
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      RECT& client = wParam != FALSE ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                     : *reinterpret_cast<RECT*>(lParam);
      const int spare = (client.bottom - client.top) - LineHeight(edit);
      // A client area 30 high with a 17-high line has 13 to spare: 6 go above and 7 below, leaving
      // exactly 17. A box too low for the line is left alone.
      if (spare > 0) {
        client.top += spare / 2;
        client.bottom -= spare - spare / 2;
      }
      return result;
    }
    case WM_NCPAINT: {
      DefSubclassProc(edit, message, wParam, lParam);
      // Inside the sunken edge, as thick at the top and bottom as at the sides.
      const RECT client = ClientInWindow(edit);
      RECT window{};
      GetWindowRect(edit, &window);
      const int edge = client.left;
      const LONG bottom = window.bottom - window.top - edge;
      HDC dc = GetWindowDC(edit);
      const RECT above{client.left, edge, client.right, client.top};
      const RECT below{client.left, client.bottom, client.right, bottom};
      const HBRUSH inside = GetSysColorBrush(COLOR_WINDOW);
      FillRect(dc, &above, inside);
      FillRect(dc, &below, inside);
      ReleaseDC(edit, dc);
      return 0;
    }
    case WM_NCHITTEST: {
      // A click in a band is a click into the field.
      const LRESULT hit = DefSubclassProc(edit, message, wParam, lParam);
      return hit == HTBORDER || hit == HTNOWHERE ? HTCLIENT : hit;
    }
    default:
      return DefSubclassProc(edit, message, wParam, lParam);
  }
}

}  // namespace

void CentreTextVertically(HWND edit) {
  SetWindowSubclass(edit, CentredFieldProc, kSubclassId, 0);
  RefitCentredText(edit);
}

void RefitCentredText(HWND edit) {
  // Nothing moves or resizes; SWP_FRAMECHANGED alone makes Windows send WM_NCCALCSIZE again.
  SetWindowPos(edit, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::win32
