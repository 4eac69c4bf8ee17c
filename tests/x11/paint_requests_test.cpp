/*
 * Checks that PaintRequests gathers the sources waiting for a paint and posts them to an
 * EventQueue as one event each, in the order they first asked.
 */
#include "platform/x11/paint_requests.h"

#include <gtest/gtest.h>

namespace platform::x11 {
namespace {

TEST(PaintRequestsTest, RequestsMergeIntoOnePaintPerCanvasInTheOrderAskedFor) {
  EventSource first;
  EventSource second;
  EventSource forgotten;
  PaintRequests requests;
  requests.Request(second);
  requests.Request(forgotten);
  requests.Request(first);
  // The repeat leaves second in its earlier place, and forgotten is withdrawn before posting, so
  // four requests end as two events: second, then first.
  requests.Request(second);
  requests.Forget(forgotten);

  EventQueue queue;
  requests.PostAll(queue);
  ASSERT_EQ(queue.PendingCount(), 2u);
  requests.PostAll(queue);
  EXPECT_EQ(queue.PendingCount(), 2u) << "posting clears the requests";
  struct NoMessages : MessagePump {
    void WaitAndDeliverMessages() override {}
    void DeliverPendingMessages() override {}
  } pump;
  EXPECT_EQ(queue.Poll(pump), event_id::kCanvasPaint);
  EXPECT_EQ(queue.Current().source, &second);
  EXPECT_EQ(queue.Poll(pump), event_id::kCanvasPaint);
  EXPECT_EQ(queue.Current().source, &first);
}

}  // namespace
}  // namespace platform::x11
