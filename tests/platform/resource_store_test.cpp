/*
 * Checks how locators are resolved to bytes and how the object list orders its items. A locator
 * built by EmbeddedLocator finds an entry registered in the store, while any other string is taken
 * as a file path. Both kinds go through ReadLocator, and a locator that names nothing gives an
 * empty result.
 */
#include "platform/support/resource_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/support/object_list.h"

namespace platform {
namespace {

// The bytes a locator names, copied out; nothing when it names nothing.
std::optional<std::vector<uint8_t>> Read(const ResourceStore& store, const std::string& locator) {
  // The result is tested before use because a missing entry or file has no bytes to walk. Copying
  // into a vector lets the tests compare contents by value.
  const auto bytes = ReadLocator(store, locator);
  if (!bytes) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

TEST(ResourceStore, OpensRegisteredEntriesByNameAndFilesByPath) {
  static const uint8_t bytes[] = {1, 2, 3};
  ResourceStore store;
  store.Register("gfx\\a.png", bytes, sizeof bytes);
  EXPECT_EQ(Read(store, EmbeddedLocator("gfx\\a.png")), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadLocator(store, EmbeddedLocator("gfx\\a.png"))->data(), bytes)
      << "an entry is read where it lies, not copied";
  EXPECT_FALSE(Read(store, EmbeddedLocator("gfx\\missing.png")));
  EXPECT_FALSE(Read(store, "gfx\\a.png")) << "a bare entry name is a file path";

  const auto path = std::filesystem::temp_directory_path() / "glimmerfall_locator_test.bin";
  FILE* file = std::fopen(path.string().c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("xy", file);
  // Closing flushes the buffered text, so the read below sees both bytes. fputs writes no
  // terminating zero, hence two bytes and not three.
  std::fclose(file);
  EXPECT_EQ(Read(store, path.string()), (std::vector<uint8_t>{'x', 'y'}));
  std::filesystem::remove(path);
  // The same path now gives nothing, so the earlier successful read was not kept.
  EXPECT_FALSE(Read(store, path.string()));
}

TEST(ObjectList, KeepsInsertionOrderAndRemovesFromTheEnd) {
  ObjectList<int> list;
  list.RemoveLast();  // harmless on an empty list
  for (int i = 1; i <= 4; ++i) {
    list.Append(std::make_shared<int>(i));
  }
  list.RemoveLast();
  std::vector<int> seen;
  for (const auto& item : list) {
    seen.push_back(*item);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace platform
