#pragma once
// How often each key went down since it was last asked after: the full-screen displays count the
// presses themselves, since the run reads them between its polls.
#include <cstdint>
#include <map>

namespace platform {

class KeyPressCounts {
 public:
  void Count(int32_t keyCode) { ++counts_[keyCode]; }

  // The presses of the key since the last call for it; the call clears them.
  int32_t Take(int32_t keyCode) {
    const auto found = counts_.find(keyCode);
    if (found == counts_.end()) {
      return 0;
    }
    const int32_t count = found->second;
    counts_.erase(found);
    return count;
  }

 private:
  std::map<int32_t, int32_t> counts_;
};

}  // namespace platform
