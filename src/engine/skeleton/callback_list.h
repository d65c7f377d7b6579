#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks that can be added and removed by id, also while the list is being invoked
// (a callback that removes itself, or adds another, is safe; added ones run from the next Invoke).
template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = int;

  Id Add(Fn fn) {
    Id id = next_++;
    items_.push_back({id, std::move(fn)});
    return id;
  }
  void Remove(Id id) {
    for (auto& it : items_)
      if (it.id == id) it.fn = nullptr;
  }
  void Clear() {
    for (auto& it : items_) it.fn = nullptr;
  }
  bool empty() const {
    for (auto& it : items_)
      if (it.fn) return false;
    return true;
  }
  size_t size() const {
    size_t n = 0;
    for (auto& it : items_) n += it.fn ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++depth_;
    size_t count = items_.size();
    for (size_t i = 0; i < count && i < items_.size(); ++i) {
      if (!items_[i].fn) continue;
      Fn fn = items_[i].fn;  // a copy: the callback may remove itself
      fn(args...);
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Item {
    Id id;
    Fn fn;
  };
  void Compact() {
    std::erase_if(items_, [](const Item& it) { return !it.fn; });
  }
  std::vector<Item> items_;
  Id next_ = 1;
  int depth_ = 0;
};

}  // namespace engine
