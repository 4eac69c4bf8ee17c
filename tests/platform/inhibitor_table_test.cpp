/*
 * Drives InhibitorTable through adding, removing and counting out its bounds, with bus names such
 * as ":1.7" as owners. Add hands back a cookie, or nothing once a bound is reached. Remove wants
 * that cookie together with the name it was given to, while RemoveOwner drops whatever a name
 * holds without any cookie. Each test builds a table of its own, so no cookie or count carries
 * over.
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
    // Odd turns add for :1.7 and even ones for :1.9, 25 each; one shared set also catches a cookie
    // handed to both.
    const std::optional<uint32_t> cookie = table.Add(i % 2 ? ":1.7" : ":1.9");
    ASSERT_TRUE(cookie);
    EXPECT_NE(*cookie, 0u);
    cookies.insert(*cookie);
  }
  EXPECT_EQ(cookies.size(), 50u);
}

TEST(InhibitorTable, ACookieEndsItsOwnInhibitorOnlyAndOnlyForItsOwner) {
  InhibitorTable table;
  const uint32_t player = *table.Add(":1.7");
  const uint32_t browser = *table.Add(":1.9");
  // The sum plus one is larger than either cookie as long as it does not wrap, so it names no
  // inhibitor.
  EXPECT_FALSE(table.Remove(":1.7", browser + player + 1));
  // Another program cannot lift the player's inhibitor, however it learnt the cookie.
  EXPECT_FALSE(table.Remove(":1.9", player));
  EXPECT_TRUE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Remove(":1.7", player));
  EXPECT_FALSE(table.Remove(":1.7", player));
  EXPECT_FALSE(table.Empty());
  EXPECT_FALSE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Remove(":1.9", browser));
  EXPECT_TRUE(table.Empty());
}

TEST(InhibitorTable, LeavingTheBusEndsEveryInhibitorOfThatProgram) {
  InhibitorTable table;
  table.Add(":1.7");
  table.Add(":1.7");
  const uint32_t other = *table.Add(":1.9");
  table.RemoveOwner(":1.7");
  table.RemoveOwner(":1.8");  // holds none
  EXPECT_FALSE(table.Holds(":1.7"));
  EXPECT_TRUE(table.Holds(":1.9"));
  EXPECT_TRUE(table.Remove(":1.9", other));
  EXPECT_TRUE(table.Empty());
}

TEST(InhibitorTable, EachProgramAndTheWholeTableHoldOnlySoMany) {
  InhibitorTable table;
  for (std::size_t i = 0; i < InhibitorTable::kMostPerOwner; ++i) {
    ASSERT_TRUE(table.Add(":1.7"));
  }
  EXPECT_FALSE(table.Add(":1.7"));
  ASSERT_TRUE(table.Add(":1.8"));  // another program still may

  std::size_t owner = 100;
  // :1.7 and :1.8 already hold kMostPerOwner + 1. Every further name takes one place, so the bound
  // per owner cannot be what refuses :3.1 afterwards.
  for (std::size_t held = InhibitorTable::kMostPerOwner + 1; held < InhibitorTable::kMostInAll;
       ++held) {
    ASSERT_TRUE(table.Add(":2." + std::to_string(owner++)));
  }
  EXPECT_FALSE(table.Add(":3.1"));
  EXPECT_FALSE(table.Holds(":3.1"));  // a refusal leaves no trace
  // Room made by a program that leaves is room again.
  table.RemoveOwner(":1.7");
  // :1.7 gave back exactly kMostPerOwner places; filling them makes the whole table full again, so
  // :3.2 is refused though it holds none.
  for (std::size_t i = 0; i < InhibitorTable::kMostPerOwner; ++i) {
    ASSERT_TRUE(table.Add(":3.1"));
  }
  EXPECT_FALSE(table.Add(":3.2"));
}

}  // namespace
}  // namespace platform
