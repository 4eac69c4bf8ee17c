/*
 * Checks the table that records which bus names hold an inhibitor. Add returns a cookie for one
 * entry, Remove ends the entry with that cookie, and RemoveOwner ends entries by name. Holds and
 * Empty then show what is left after each step.
 */
#include "platform/idle/inhibitor_table.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(InhibitorTable, CookiesAreDistinctAndNeverZero) {
  InhibitorTable table;
  std::set<uint32_t> cookies;
  for (int i = 0; i < 50; ++i) {
    const uint32_t cookie = table.Add(i % 2 ? ":1.7" : ":1.9");
    EXPECT_NE(cookie, 0u);
    cookies.insert(cookie);
  }
  EXPECT_EQ(cookies.size(), 50u);
}

TEST(InhibitorTable, ACookieEndsItsOwnInhibitorOnly) {
  InhibitorTable table;
  const uint32_t player = table.Add(":1.7");
  const uint32_t browser = table.Add(":1.9");
  // With cookies 1 and 2, for example, this asks for 4, a cookie that Add did not return.
  EXPECT_FALSE(table.Remove(browser + player + 1));
  EXPECT_TRUE(table.Remove(player));
  EXPECT_FALSE(table.Remove(player));
  EXPECT_FALSE(table.Empty());
  EXPECT_FALSE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Remove(browser));
  EXPECT_TRUE(table.Empty());
}

TEST(InhibitorTable, LeavingTheBusEndsEveryInhibitorOfThatProgram) {
  InhibitorTable table;
  // Two entries under one name show that RemoveOwner does not stop at the first match.
  table.Add(":1.7");
  table.Add(":1.7");
  const uint32_t other = table.Add(":1.9");
  table.RemoveOwner(":1.7");
  EXPECT_FALSE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Holds(":1.9"));
  EXPECT_TRUE(table.Remove(other));
  EXPECT_TRUE(table.Empty());
}

}  // namespace
}  // namespace platform
