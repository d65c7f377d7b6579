#pragma once
#include <functional>
#include <memory>
#include <utility>

// One message of a button: a plain action, or an action with the argument it was set with.
struct IButtonMsg {
  virtual ~IButtonMsg() = default;
  virtual void Invoke() = 0;
};

struct ButtonMessage : IButtonMsg {
  std::function<void()> action;
  explicit ButtonMessage(std::function<void()> a) : action(std::move(a)) {}
  void Invoke() override {
    if (action) action();
  }
};

template <class T>
struct ButtonMessageOf : IButtonMsg {
  T arg;
  std::function<void(T)> action;
  ButtonMessageOf(std::function<void(T)> a, T v) : arg(std::move(v)), action(std::move(a)) {}
  void Invoke() override {
    if (action) action(arg);
  }
};

using ButtonMsgPtr = std::shared_ptr<IButtonMsg>;
