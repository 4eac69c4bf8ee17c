/*
 * Keeps two maps in step: cookie to owner, which decides who may remove a cookie, and owner to
 * cookies, which lets a whole owner go without a scan of the table.
 */
#include "platform/idle/inhibitor_table.h"

#include <algorithm>

namespace platform {

std::optional<uint32_t> InhibitorTable::Add(const std::string& owner) {
  if (owners_.size() >= kMostInAll) {
    return std::nullopt;
  }
  // This lookup makes an entry for a new owner, so the check on the total comes first: a refusal
  // there leaves Holds false.
  std::vector<uint32_t>& own = cookies_[owner];
  if (own.size() >= kMostPerOwner) {
    return std::nullopt;
  }
  // After 4294967295 the counter wraps to 0, which is skipped, as are cookies still held.
  do {
    ++lastCookie_;
  } while (lastCookie_ == 0 || owners_.count(lastCookie_) != 0);
  owners_.emplace(lastCookie_, owner);
  own.push_back(lastCookie_);
  return lastCookie_;
}

bool InhibitorTable::Remove(const std::string& owner, uint32_t cookie) {
  const auto found = owners_.find(cookie);
  if (found == owners_.end() || found->second != owner) {
    return false;
  }
  owners_.erase(found);
  std::vector<uint32_t>& own = cookies_[owner];
  own.erase(std::find(own.begin(), own.end(), cookie));
  if (own.empty()) {
    cookies_.erase(owner);
  }
  return true;
}

void InhibitorTable::RemoveOwner(const std::string& owner) {
  const auto found = cookies_.find(owner);
  if (found == cookies_.end()) {
    return;
  }
  for (const uint32_t cookie : found->second) {
    owners_.erase(cookie);
  }
  cookies_.erase(found);
}

void InhibitorTable::Clear() {
  owners_.clear();
  cookies_.clear();
}

}  // namespace platform
