#pragma once
// A single-line edit draws its text at the top of its client area, however tall its box. These
// keep the client area one line of its font high in the middle of the box, so that the text sits
// where a label's beside it does; the bands above and below are painted as the field's inside.
#include "platform/win32/windows_api.h"

namespace platform::win32 {

// Once, after the edit is created.
void CentreTextVertically(HWND edit);
// After the edit's font changed: its client area is measured again.
void RefitCentredText(HWND edit);

}  // namespace platform::win32
