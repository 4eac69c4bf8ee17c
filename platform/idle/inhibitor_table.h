#pragma once
// The idle inhibitors that programs hold on the session bus: each has a cookie and the bus name of
// the program that made it, so that leaving the bus ends every inhibitor a program left behind.
// A program may end only its own inhibitors, and may hold only so many: any program of the
// session may call, and none may lift another's inhibitor or fill the watcher's memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class InhibitorTable {
 public:
  static constexpr std::size_t kMostPerOwner = 64;
  static constexpr std::size_t kMostInAll = 4096;

  // A cookie no held inhibitor has, never 0 (which callers may take for a failure); none when the
  // owner or the whole table already holds the most it may.
  std::optional<uint32_t> Add(const std::string& owner);
  // False, and nothing ends, when no inhibitor of this owner has the cookie.
  bool Remove(const std::string& owner, uint32_t cookie);
  // Costs in proportion to the owner's own inhibitors, however many others hold.
  void RemoveOwner(const std::string& owner);
  bool Holds(const std::string& owner) const { return cookies_.count(owner) != 0; }
  bool Empty() const { return owners_.empty(); }
  void Clear();

 private:
  std::unordered_map<uint32_t, std::string> owners_;
  // Each owner's cookies; an owner without any has no entry.
  std::unordered_map<std::string, std::vector<uint32_t>> cookies_;
  uint32_t lastCookie_ = 0;
};

}  // namespace platform
