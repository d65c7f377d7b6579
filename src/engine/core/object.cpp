/*
 * Hands out a slot when an Object is constructed and takes it back in the destructor, which lets a
 * handle be checked without touching freed memory. Freed slots are reused last in, first out.
 */
#include "engine/core/object.h"

namespace engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  // Built on first use, so objects constructed during static initialisation find the table ready.
  static std::vector<Slot> slots;
  return slots;
}
std::vector<uint32_t>& ObjectRegistry::Free() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Add(Object* obj) {
  auto& slots = Slots();
  auto& free = Free();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].obj = obj;
  return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  auto& slots = Slots();
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].obj = nullptr;
  // Makes old handles stale before the slot is reused: after {3, 1} is removed, the next object
  // there gets {3, 2}, and resolving {3, 1} yields null.
  ++slots[id.index].generation;
  Free().push_back(id.index);
}

Object* ObjectRegistry::Resolve(ObjectId id) {
  auto& slots = Slots();
  if (id.index >= slots.size()) return nullptr;
  const Slot& s = slots[id.index];
  return s.generation == id.generation ? s.obj : nullptr;
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - Free().size(); }

Object::Object() : id_(ObjectRegistry::Add(this)) {}
Object::~Object() { ObjectRegistry::Remove(id_); }

const std::string& Object::GetName() const {
  static const std::string empty;
  return empty;
}

}  // namespace engine
