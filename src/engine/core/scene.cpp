/*
 * Runs the frame phases over registered behaviours and carries out destruction. A behaviour enters
 * both the update list and the start list, and gets updates only once its Start has been called.
 * Destruction runs the callbacks first, then marks objects destroyed, takes them off the lists and
 * frees them. List entries are nulled rather than erased, so loops in progress keep their
 * positions, and FlushDestroys removes the nulls.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace engine {

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
  while (!roots_.empty()) DestroyNow(roots_.back());
  behaviours_.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
}

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }
void Scene::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void Scene::Register(Component* c) {
  behaviours_.push_back(c);
  pendingStart_.push_back(c);
}

void Scene::RunStarts() {
  // Components added during a Start wait for the next frame's phase. The two lists keep their
  // capacity from frame to frame, so components waiting inactive (pooled objects) cost no allocation.
  startBatch_.clear();
  // Swapping empties pendingStart_, so registrations made by a Start collect there for the next
  // call.
  startBatch_.swap(pendingStart_);
  startLater_.clear();
  for (Component* c : startBatch_) {
    // An entry turns null when an earlier Start in this batch destroys that component.
    if (!c || c->pendingDestroy_ || c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      // Kept for a later frame, since Start waits until the component is first active and enabled.
      startLater_.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  pendingStart_.insert(pendingStart_.end(), startLater_.begin(), startLater_.end());
}

void Scene::RunUpdates() {
  size_t n = behaviours_.size();  // components added this phase start next frame
  for (size_t i = 0; i < n; ++i) {
    // Indexed access, because an Update that adds a component may reallocate the vector.
    Component* c = behaviours_[i];
    if (c && c->started_ && !c->pendingDestroy_ && c->liveEnabled_) c->Update();
  }
}

void Scene::RunLateUpdates() {
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && !c->pendingDestroy_ && c->liveEnabled_) c->LateUpdate();
  }
}

void Scene::QueueDestroy(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    // A transform cannot be destroyed by itself, since its object relies on it for its whole life.
    if (c->pendingDestroy_ || dynamic_cast<Transform*>(c)) return;
  }
  // Queued by id, not pointer: if a parent's destruction frees this object first, the id resolves
  // to null and is skipped.
  destroyQueue_.push_back(obj->Id());
}

void Scene::FlushDestroys() {
  // Destroys requested by OnDestroy callbacks run in the same flush.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = ObjectRegistry::Resolve(destroyQueue_[i]);
    if (o) DestroyNow(o);
  }
  destroyQueue_.clear();
  if (compactNeeded_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), nullptr), pendingStart_.end());
    compactNeeded_ = false;
  }
}

void Scene::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj))
    DestroyGameObject(go);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponent(c);
}

void Scene::EndBehaviour(Component* c) {
  if (!c->IsBehaviour() || c->destroyCalled_) return;
  // Set before the callbacks, so a nested destroy request from one of them cannot run them again.
  c->destroyCalled_ = true;
  if (c->liveEnabled_) {
    c->liveEnabled_ = false;
    c->StopAllCoroutines();
    c->OnDisable();
  }
  c->pendingDestroy_ = true;
  // A component that was never active got no Awake and therefore gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
}

void Scene::Unlink(Component* c) {
  std::replace(behaviours_.begin(), behaviours_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
  compactNeeded_ = true;
}

void Scene::CallDestroyCallbacks(GameObject* go) {
  for (auto& up : go->components_) EndBehaviour(up.get());
  // A copy, because a callback may change the child list during the walk.
  auto kids = go->transform()->children();
  for (Transform* k : kids) CallDestroyCallbacks(k->gameObject());
}

void Scene::DestroyGameObject(GameObject* go) {
  if (go->IsDestroyed()) return;
  go->pendingDestroy_ = true;
  // Callbacks for the subtree run before the marking below, while weak handles to its objects
  // still resolve.
  CallDestroyCallbacks(go);
  // Unlink every behaviour of the subtree from the frame lists.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->MarkDestroyed();
    for (auto& up : g->components_) {
      Component* c = up.get();
      c->MarkDestroyed();
      if (c->IsBehaviour()) Unlink(c);
    }
    for (Transform* k : g->transform()->children()) stack.push_back(k->gameObject());
  }
  go->transform()->DetachFromParent();
  delete go;
}

void Scene::DestroyComponent(Component* c) {
  if (c->IsDestroyed() || dynamic_cast<Transform*>(c)) return;
  GameObject* go = c->gameObject();
  EndBehaviour(c);
  c->MarkDestroyed();
  Unlink(c);
  // Erasing the owning pointer deletes the component, so c must not be used afterwards.
  auto& comps = go->components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [c](auto& up) { return up.get() == c; }), comps.end());
}

}  // namespace engine
