#pragma once
#include <memory>

#include "engine/loop/engine.h"

namespace engine {

// The one T the running engine owns, reached through the class's own static pointer `*Inst`: Make
// replaces it (the one before is destroyed) and points `*Inst` at it; when the engine goes, so does
// the T, and `*Inst` is cleared if it still points there.
template <class T, T** Inst>
class EngineOwned {
 public:
  static T& Make() {
    EngineOwned& self = Engine::Current()->Service<EngineOwned>();
    self.data_ = std::make_unique<T>();
    *Inst = self.data_.get();
    return *self.data_;
  }
  // The T made in the running engine, if any.
  static T* Current() {
    Engine* e = Engine::Current();
    EngineOwned* self = e ? e->FindService<EngineOwned>() : nullptr;
    return self ? self->data_.get() : nullptr;
  }
  ~EngineOwned() {
    if (*Inst == data_.get()) *Inst = nullptr;
  }

 private:
  std::unique_ptr<T> data_;
};

}  // namespace engine
