#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// All live objects of the engine: the roots, the behaviours run each frame and the destroy queue.
class Scene {
 public:
  ~Scene();
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Frame phases.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroys();
  void QueueDestroy(Object* obj);
  void DestroyNow(Object* obj);
  size_t behaviourCount() const { return behaviours_.size(); }
  void DestroyAll();

 private:
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  void Register(Component* c);
  void DestroyGameObject(GameObject* go);
  void DestroyComponent(Component* c);
  // A behaviour's end: disabled (routines stopped) and told it is destroyed, once.
  void EndBehaviour(Component* c);
  // Off the frame lists.
  void Unlink(Component* c);
  void CallDestroyCallbacks(GameObject* go);
  std::vector<GameObject*> roots_;
  std::vector<Component*> behaviours_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_, startLater_;  // scratch of RunStarts
  std::vector<Transform*> activityStack_;            // children being visited by GameObject::RefreshActivity
  std::vector<ObjectId> destroyQueue_;
  bool compactNeeded_ = false;
};

}  // namespace engine
