#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

// Stable identity of a live object: a slot index plus the slot's generation. A handle whose
// generation no longer matches reads as null, so a destroyed object is detected, never dangled.
struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool IsNull() const { return index == UINT32_MAX; }
};

// The table behind every handle. One per process; only the main thread touches it.
class ObjectRegistry {
 public:
  static ObjectId Add(Object* obj);
  static void Remove(ObjectId id);
  static Object* Resolve(ObjectId id);
  static size_t LiveCount();

 private:
  struct Slot {
    Object* obj = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& Free();
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // Unique per live object; never reused while the program runs (index and generation together).
  int64_t GetInstanceID() const { return (static_cast<int64_t>(id_.generation) << 32) | id_.index; }
  virtual const std::string& GetName() const;
  bool IsDestroyed() const { return destroyed_; }

 protected:
  void MarkDestroyed() { destroyed_ = true; }
  friend class Scene;

 private:
  ObjectId id_;
  bool destroyed_ = false;
};

// Weak, checked reference to an Object (or subclass). Reads as null once the object is gone,
// and also once it is marked for destruction (as the engines we mirror report a destroyed object).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : id_(p ? p->Id() : ObjectId{}) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : id_(o.Id()) {}  // NOLINT

  T* Get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    if (!o || o->IsDestroyed()) return nullptr;
    return static_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  ObjectId id_;
};

}  // namespace engine
