#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Kovrin {

// A subscribable event without a listener order guarantee beyond the order of adding.
template <class... A>
class SdkEvent {
 public:
  using Id = int;
  Id Add(std::function<void(A...)> fn) {
    items_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void Remove(Id id) {
    std::erase_if(items_, [id](auto& i) { return i.first == id; });
  }
  bool HasSubscribers() const { return !items_.empty(); }
  void Invoke(A... args) {
    auto copy = items_;
    for (auto& i : copy) i.second(args...);
  }

 private:
  std::vector<std::pair<Id, std::function<void(A...)>>> items_;
  Id next_ = 1;
};

}  // namespace Kovrin
