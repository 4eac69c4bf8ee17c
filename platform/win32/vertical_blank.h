#pragma once
// Waiting for the display's vertical blank through the desktop compositor.

namespace platform::win32 {

// Whether DwmFlush really waits for the next composition. Where composition is off, or where the
// call is a stub that returns at once (as under Wine), it cannot pace anything.
bool DwmFlushWaits();

// Waits for the next composition.
void WaitForVerticalBlank();

}  // namespace platform::win32
