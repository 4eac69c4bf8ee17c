#pragma once
// Files compiled into the executable, registered by entry name at start-up and opened by name as a
// file would be. The store does not copy the bytes: they live in the executable's image.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ByteView {
  const uint8_t* data = nullptr;
  std::size_t size = 0;
};

class ResourceStore {
 public:
  // A later registration under the same name replaces the earlier one.
  void Register(const std::string& name, const uint8_t* data, std::size_t size);
  std::optional<ByteView> Find(const std::string& name) const;

 private:
  std::map<std::string, ByteView> entries_;
};

// A locator names either an embedded entry ("embedded::" followed by the entry name) or a file
// path.
inline constexpr const char* kEmbeddedPrefix = "embedded::";
std::string EmbeddedLocator(const std::string& entryName);

// Reads everything a locator names; nothing when the entry or the file is missing or unreadable.
std::optional<std::vector<uint8_t>> ReadLocator(const ResourceStore& store,
                                                const std::string& locator);

}  // namespace platform
