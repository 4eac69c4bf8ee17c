#pragma once
// Files compiled into the executable, registered by entry name at start-up and opened by name as a
// file would be. The store does not copy the bytes: they live in the executable's image.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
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

// The same picture painted `density` (2, 4) times finer on each axis, named after the picture.
inline constexpr int kDensestPainting = 4;
std::string DenserLocator(const std::string& locator, int density);

// The bytes a locator names: an embedded entry's own bytes where they lie in the executable (a
// picture is decoded from there without a copy), or a file's bytes read into memory held here.
class LocatedBytes {
 public:
  explicit LocatedBytes(ByteView embedded) : view_(embedded) {}
  explicit LocatedBytes(std::vector<uint8_t> read)
      : read_(std::move(read)), view_{read_.data(), read_.size()} {}
  // Moving the vector keeps its memory, so the view stays valid; a copy would not.
  LocatedBytes(LocatedBytes&&) = default;
  LocatedBytes& operator=(LocatedBytes&&) = default;
  LocatedBytes(const LocatedBytes&) = delete;
  LocatedBytes& operator=(const LocatedBytes&) = delete;

  const uint8_t* data() const { return view_.data; }
  std::size_t size() const { return view_.size; }
  const uint8_t* begin() const { return view_.data; }
  const uint8_t* end() const { return view_.data + view_.size; }

 private:
  std::vector<uint8_t> read_;
  ByteView view_;
};

// Everything a locator names; nothing when the entry or the file is missing or unreadable.
std::optional<LocatedBytes> ReadLocator(const ResourceStore& store, const std::string& locator);

}  // namespace platform
