/*
 * Builds and tears down the object tree and keeps component callbacks in step with activity. An
 * object's effective activity is its own flag combined with its parent's; a change is applied to
 * its components and then passed down to the children. Attaching a component, toggling it and
 * toggling an object all end in ApplyComponentActivity, which compares the wanted state with the
 * flags on the component.
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"
#include "engine/loop/engine.h"

namespace engine {

namespace {
Scene& CurrentScene() { return Engine::Current()->scene(); }
}  // namespace

GameObject::GameObject(std::string name, bool ui) : name_(std::move(name)) {
  std::unique_ptr<Transform> t = ui ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  // The transform bypasses Attach, so its owner is set by hand and it is not registered with the
  // scene.
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool ui) {
  auto* go = new GameObject(std::move(name), ui);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    // Copied directly, without RefreshActivity, as the new object has no behaviours or children to
    // notify yet.
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  } else {
    CurrentScene().AddRoot(go);
    go->activeInHierarchy_ = true;
  }
  return go;
}

GameObject::~GameObject() {
  // Children first (they are owned through the hierarchy), then own components.
  while (!transform_->children_.empty()) {
    Transform* c = transform_->children_.back();
    transform_->children_.pop_back();
    c->parent_ = nullptr;
    delete c->gameObject();
  }
  components_.clear();
}

RectTransform* GameObject::rectTransform() const {
  return transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

namespace {
GameObject* FindIn(Transform* t, const std::string& name) {
  GameObject* go = t->gameObject();
  // An inactive object hides its whole subtree from the search.
  if (!go->activeInHierarchy()) return nullptr;
  if (go->name() == name) return go;
  for (Transform* c : t->children())
    if (GameObject* hit = FindIn(c, name)) return hit;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(const std::string& name) {
  for (GameObject* r : CurrentScene().roots())
    if (GameObject* hit = FindIn(r->transform(), name)) return hit;
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // Registration comes first because the next call may run Awake and OnEnable, both before
  // AddComponent returns.
  if (raw->IsBehaviour()) CurrentScene().Register(raw);
  ApplyComponentActivity(raw);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_->parent();
  // Under an inactive parent, switching on changes only activeSelf_; the callbacks wait until the
  // parent becomes active.
  RefreshActivity(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActivity(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // With no change here, nothing below can change either, so the walk stops.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Awake/OnEnable go parent first; OnDisable likewise (matches the engines we mirror closely enough).
  for (size_t i = 0; i < components_.size(); ++i) ApplyComponentActivity(components_[i].get());
  // The children as they are now (callbacks may re-parent), on the scene's stack: nested calls push
  // above this frame's range and pop back to it, and indexes stay valid when the stack grows.
  std::vector<Transform*>& stack = CurrentScene().activityStack_;
  const size_t base = stack.size();
  stack.insert(stack.end(), transform_->children().begin(), transform_->children().end());
  const size_t end = stack.size();
  for (size_t i = base; i < end; ++i) stack[i]->gameObject()->RefreshActivity(activeInHierarchy_);
  stack.resize(base);
}

void GameObject::ApplyComponentActivity(Component* c) {
  if (!c->IsBehaviour() || c->pendingDestroy_) return;
  // Awake may destroy the component, so it is watched through a weak handle and not touched again
  // once that reads null.
  Ref<Component> guard(c);
  if (activeInHierarchy_ && !c->awoken_) {
    // Set before the call so that a nested activity change inside Awake does not run it twice.
    c->awoken_ = true;
    c->Awake();
    if (!guard) return;
  }
  // Worked out after Awake, which may itself have changed the enabled flag or the object's
  // activity.
  bool shouldBeOn = activeInHierarchy_ && c->enabled_ && !c->pendingDestroy_;
  if (shouldBeOn && !c->liveEnabled_) {
    c->liveEnabled_ = true;
    c->OnEnable();
  } else if (!shouldBeOn && c->liveEnabled_) {
    c->liveEnabled_ = false;
    c->StopAllCoroutines();
    c->OnDisable();
  }
}

void Destroy(Object* obj) {
  if (obj) CurrentScene().QueueDestroy(obj);
}
void DestroyImmediate(Object* obj) {
  if (obj) CurrentScene().DestroyNow(obj);
}

}  // namespace engine
