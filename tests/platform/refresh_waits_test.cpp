#include "platform/timer/refresh_waits.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A display's refresh counter as a test drives it: each wait moves it on by `step` (0: a counter
// that stands still), and it reads as 0 when it cannot be read.
struct FakeCounter : RefreshCounter {
  uint64_t RefreshCount() override { return readable ? count : 0; }
  void WaitForNextRefresh() override {
    count += step;
    ++waits;
  }
  uint64_t count = 1000;
  uint64_t step = 1;
  bool readable = true;
  int waits = 0;
};

TEST(RefreshWaits, EachFrameWaitsForTheNthRefreshAfterTheLastOneItWentOutOn) {
  FakeCounter display;
  RefreshWaits waits;
  waits.WaitFor(display, 4);
  EXPECT_EQ(display.count, 1004u) << "four from now";
  display.count += 1;  // drawing took more than a refresh
  waits.WaitFor(display, 4);
  EXPECT_EQ(display.count, 1008u) << "four after the last, not four from now";
  display.count += 6;  // late: the refresh it was due at has passed
  waits.WaitFor(display, 4);
  EXPECT_EQ(display.count, 1015u) << "the next one";
  waits.WaitFor(display, 4);
  EXPECT_EQ(display.count, 1019u) << "counted on from the late one";
}

TEST(RefreshWaits, ACounterThatCannotBeReadOrStandsStillCostsNoMoreThanTheRefreshes) {
  for (const bool readable : {false, true}) {
    SCOPED_TRACE(readable ? "a counter that stands still" : "a counter that cannot be read");
    FakeCounter display;
    display.readable = readable;
    display.step = readable ? 0 : 1;
    RefreshWaits waits;
    waits.WaitFor(display, 2);
    waits.WaitFor(display, 2);
    EXPECT_EQ(display.waits, 4);
  }
}

}  // namespace
}  // namespace platform
