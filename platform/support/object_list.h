#pragma once
// An insertion-ordered list of shared object references: append at the end, remove the last,
// enumerate first to last.
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

template <typename T>
class ObjectList {
 public:
  using Ref = std::shared_ptr<T>;

  void Append(Ref object) { items_.push_back(std::move(object)); }
  // Removing from an empty list does nothing.
  void RemoveLast() {
    if (!items_.empty()) {
      items_.pop_back();
    }
  }
  std::size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }

  typename std::vector<Ref>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<Ref>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<Ref> items_;
};

}  // namespace platform
