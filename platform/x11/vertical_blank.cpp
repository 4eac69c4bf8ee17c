#include "platform/x11/vertical_blank.h"

#include <X11/Xlib-xcb.h>

#include <cstdlib>

namespace platform::x11 {

std::unique_ptr<VerticalBlankWaiter> VerticalBlankWaiter::Create(Display* display, Window window) {
  xcb_connection_t* connection = XGetXCBConnection(display);
  const xcb_query_extension_reply_t* present = xcb_get_extension_data(connection, &xcb_present_id);
  if (present == nullptr || !present->present) {
    return nullptr;
  }
  // The reply only shows that the extension answers; its version numbers are not looked at.
  xcb_present_query_version_reply_t* version = xcb_present_query_version_reply(
      connection, xcb_present_query_version(connection, 1, 0), nullptr);
  if (version == nullptr) {
    return nullptr;
  }
  std::free(version);
  return std::unique_ptr<VerticalBlankWaiter>(
      new VerticalBlankWaiter(connection, static_cast<xcb_window_t>(window)));
}

// Completion events come through a queue of their own, so Xlib's event loop never sees them.
VerticalBlankWaiter::VerticalBlankWaiter(xcb_connection_t* connection, xcb_window_t window)
    : connection_(connection),
      window_(window),
      eventContext_(xcb_generate_id(connection)),
      completions_(
          xcb_register_for_special_xge(connection, &xcb_present_id, eventContext_, nullptr)) {
  xcb_present_select_input(connection, eventContext_, window,
                           XCB_PRESENT_EVENT_MASK_COMPLETE_NOTIFY);
}

VerticalBlankWaiter::~VerticalBlankWaiter() {
  // An empty mask stops the events before their queue is taken away.
  xcb_present_select_input(connection_, eventContext_, window_, 0);
  xcb_unregister_for_special_event(connection_, completions_);
  xcb_flush(connection_);
}

// With divisor 1 and remainder 0 the server waits for the target frame count, or, when that has
// passed, for the next one. Target 0 asks for the next vertical blank.
void VerticalBlankWaiter::WaitFor(int refreshes) {
  if (lastMsc_ != 0) {
    WaitForMsc(lastMsc_ + static_cast<uint64_t>(refreshes));
    return;
  }
  for (int i = 0; i < refreshes; ++i) {
    WaitForMsc(0);
  }
}

void VerticalBlankWaiter::WaitForMsc(uint64_t target) {
  const uint32_t serial = ++serial_;
  xcb_present_notify_msc(connection_, window_, serial, target, 1, 0);
  xcb_flush(connection_);
  while (xcb_generic_event_t* event = xcb_wait_for_special_event(connection_, completions_)) {
    const auto* complete = reinterpret_cast<xcb_present_complete_notify_event_t*>(event);
    const bool ours =
        complete->kind == XCB_PRESENT_COMPLETE_KIND_NOTIFY_MSC && complete->serial == serial;
    if (ours) {
      lastMsc_ = complete->msc;
    }
    std::free(event);
    if (ours) {
      return;
    }
  }
}

}  // namespace platform::x11
