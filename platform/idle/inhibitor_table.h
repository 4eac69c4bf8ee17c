#pragma once
// The idle inhibitors that programs hold on the session bus: each has a cookie and the bus name of
// the program that made it, so that leaving the bus ends every inhibitor a program left behind.
#include <cstdint>
#include <map>
#include <string>

namespace platform {

class InhibitorTable {
 public:
  // A cookie no held inhibitor has; never 0, which callers may take for a failure.
  uint32_t Add(const std::string& owner);
  // False when no inhibitor has the cookie.
  bool Remove(uint32_t cookie);
  void RemoveOwner(const std::string& owner);
  bool Holds(const std::string& owner) const;
  bool Empty() const { return owners_.empty(); }
  void Clear() { owners_.clear(); }

 private:
  std::map<uint32_t, std::string> owners_;
  uint32_t lastCookie_ = 0;
};

}  // namespace platform
