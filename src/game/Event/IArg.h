#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The argument of an event or of a view's opening. Listeners cast it to the record they expect.
struct IArg {
  virtual ~IArg() = default;
  // The record as T, or null when it is another record.
  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }
};

using ArgPtr = std::shared_ptr<IArg>;
using Action = std::function<void()>;

// Casts an argument that may be null.
template <class T>
T* ArgAs(const ArgPtr& arg) {
  return arg ? arg->As<T>() : nullptr;
}

struct IntArg : IArg {
  int value = 0;
  explicit IntArg(int v) : value(v) {}
};

struct ActionArg : IArg {
  Action action;
  explicit ActionArg(Action a) : action(std::move(a)) {}
};

struct IntArrayArg : IArg {
  std::vector<int> value;
  explicit IntArrayArg(std::vector<int> v) : value(std::move(v)) {}
};

struct FloatArg : IArg {
  float value = 0;
  explicit FloatArg(float v) : value(v) {}
};

struct StringArg : IArg {
  std::string value;
  explicit StringArg(std::string v) : value(std::move(v)) {}
};

struct StringArrayArg : IArg {
  std::vector<std::string> value;
  explicit StringArrayArg(std::vector<std::string> v) : value(std::move(v)) {}
};

struct BoolArg : IArg {
  bool value = false;
  explicit BoolArg(bool v) : value(v) {}
};
