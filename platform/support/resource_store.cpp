/*
 * Turns a locator string into bytes. ReadLocator tests the prefix: an embedded name is looked up
 * in the store's map and comes back as a view of the registered memory, while any other string is
 * opened as a path and its bytes are moved into the result.
 */
#include "platform/support/resource_store.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace platform {

void ResourceStore::Register(const std::string& name, const uint8_t* data, std::size_t size) {
  entries_[name] = ByteView{data, size};
}

std::optional<ByteView> ResourceStore::Find(const std::string& name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::string EmbeddedLocator(const std::string& entryName) {
  return kEmbeddedPrefix + entryName;
}

// The suffix goes after the whole name, extension included: "a.png" with density 2 gives
// "a.png@2x".
std::string DenserLocator(const std::string& locator, int density) {
  return locator + "@" + std::to_string(density) + "x";
}

// Reads a whole file in binary mode; nothing when it cannot be opened or read to the end.
static std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  // fread returns 0 both at the end and on an error; without this check a partly read file would
  // pass as whole.
  if (std::ferror(file.get())) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<LocatedBytes> ReadLocator(const ResourceStore& store, const std::string& locator) {
  const std::string prefix = kEmbeddedPrefix;
  if (locator.compare(0, prefix.size(), prefix) == 0) {
    const auto entry = store.Find(locator.substr(prefix.size()));
    if (!entry) {
      return std::nullopt;
    }
    return LocatedBytes(*entry);
  }
  auto bytes = ReadFile(locator);
  if (!bytes) {
    return std::nullopt;
  }
  return LocatedBytes(std::move(*bytes));
}

}  // namespace platform
