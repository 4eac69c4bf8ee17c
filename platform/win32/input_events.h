#pragma once
// Keyboard and mouse messages as the program's events.
#include <optional>

#include "platform/events/event.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

// The event a keyboard or mouse message raises (without a source), or none for other messages.
// A key going down is a key down only when it was up before (the previous-state bit is clear),
// otherwise a key repeat; WM_SYSKEYDOWN (Alt and F10) counts as a key going down too.
std::optional<TEvent> InputEvent(UINT message, WPARAM wParam, LPARAM lParam);

// Activation of the program: suspend when it loses it, resume when it gains it (no source).
TEvent ActivationEvent(WPARAM active);

}  // namespace platform::win32
