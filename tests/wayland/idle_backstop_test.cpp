/*
 * Plays short sequences of idle signals into an IdleBackstop and counts how often its second
 * callback, the one that ends the run, is called. The first callback answers from a local variable
 * that is set before each signal, so the backstop can ask anew where the keyboard is. The expected
 * counts say that input ends the run only after an idle spell and only with the keyboard elsewhere
 * at that input.
 */
#include "platform/wayland/logic/idle_backstop.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::wayland {
namespace {

struct Step {
  bool keyboardElsewhere;
  bool idle;
};

// How often the backstop ends the run over a sequence of idle signals, each with the keyboard's
// focus as it is when the signal comes.
int EndsOver(const std::vector<Step>& steps) {
  bool keyboardElsewhere = false;
  int ends = 0;
  IdleBackstop backstop([&] { return keyboardElsewhere; }, [&] { ++ends; });
  for (const Step& step : steps) {
    // Set before Changed, as the callback reads this variable by reference: {false, true}, {true,
    // false} must count 1 because the keyboard is elsewhere by the time the input comes.
    keyboardElsewhere = step.keyboardElsewhere;
    backstop.Changed(step.idle);
  }
  return ends;
}

TEST(IdleBackstop, EndsTheRunAtInputAfterIdleOnlyWhileTheKeyboardIsElsewhere) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    int ends;
  } cases[] = {
      {"idle, then input, keyboard elsewhere", {{true, true}, {true, false}}, 1},
      {"idle, then input, keyboard ours", {{false, true}, {false, false}}, 0},
      {"input without an idle spell before it", {{true, false}}, 0},
      {"idle told twice, then input", {{true, true}, {true, true}, {true, false}}, 1},
      {"keyboard taken away during the idle spell", {{false, true}, {true, false}}, 1},
      {"keyboard given back during the idle spell", {{true, true}, {false, false}}, 0},
      {"a spell with the keyboard ours, then one without",
       {{false, true}, {false, false}, {true, false}, {true, true}, {true, false}},
       1},
      {"only idle", {{true, true}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EndsOver(c.steps), c.ends);
  }
}

}  // namespace
}  // namespace platform::wayland
