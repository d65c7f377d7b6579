#pragma once
#include <functional>
#include <utility>

namespace Kovrin {

// Holds one completion; invoking with `clear` makes it a once-only gate (a second invocation finds
// nothing to call). ActionHandler<> takes no value, ActionHandler<T> one T.
template <class T = void>
class ActionHandler {
 public:
  explicit ActionHandler(std::function<void(T)> complete) : Complete(std::move(complete)) {}
  void Invoke(T value, bool clear) {
    auto fn = Complete;
    if (clear) Complete = nullptr;
    if (fn) fn(std::move(value));
  }
  void Clear() { Complete = nullptr; }
  std::function<void(T)> Complete;
};

template <>
class ActionHandler<void> {
 public:
  explicit ActionHandler(std::function<void()> complete) : Complete(std::move(complete)) {}
  void Invoke(bool clear) {
    auto fn = Complete;
    if (clear) Complete = nullptr;
    if (fn) fn();
  }
  void Clear() { Complete = nullptr; }
  std::function<void()> Complete;
};

}  // namespace Kovrin
