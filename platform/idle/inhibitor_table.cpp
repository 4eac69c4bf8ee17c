/*
 * Maps each cookie to its owner; one owner may hold several, so Remove ends a single entry while
 * RemoveOwner scans them all.
 */
#include "platform/idle/inhibitor_table.h"

#include <algorithm>

namespace platform {

uint32_t InhibitorTable::Add(const std::string& owner) {
  // After 4294967295 the counter wraps to 0, which is skipped, as is a cookie still held from an
  // earlier round.
  do {
    ++lastCookie_;
  } while (lastCookie_ == 0 || owners_.count(lastCookie_) != 0);
  owners_.emplace(lastCookie_, owner);
  return lastCookie_;
}

bool InhibitorTable::Remove(uint32_t cookie) {
  return owners_.erase(cookie) != 0;
}

void InhibitorTable::RemoveOwner(const std::string& owner) {
  for (auto it = owners_.begin(); it != owners_.end();) {
    it = it->second == owner ? owners_.erase(it) : std::next(it);
  }
}

bool InhibitorTable::Holds(const std::string& owner) const {
  return std::any_of(owners_.begin(), owners_.end(),
                     [&](const auto& entry) { return entry.second == owner; });
}

}  // namespace platform
