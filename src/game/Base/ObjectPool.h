#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/Prefab.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

// Reusable instances of object templates, fetched by the template's path and handed back when no
// longer shown. A pool's key is its path with every "/" replaced by "~"; its root object, named by
// the key, hangs under the root object's world or UI pool root.
class ObjectPool {
 public:
  // Forgets every pool and builds the UI layer order from AppManager.uiLayer.
  static void Init();
  // Creates the pool of a path (template from the addressable store when the path has a ".", else
  // the built-in resources) and returns its template; null (logged) when there is none.
  static PrefabPtr AddNewPool(const std::string& path);
  // A pool of a template already loaded, keyed by its name.
  static void AddNewPool(const PrefabPtr& objOriginal);
  // An active instance: the oldest idle one, else a new one (with autoParent named by the key and
  // put under the pool's root).
  static engine::GameObject* GetObject(const std::string& path, bool autoParent = true);
  // Parks an instance deactivated at local (0, 10000, 0) in its pool; an object no pool made, or of
  // a destroyed pool, is destroyed.
  static void Recycle(engine::GameObject* obj, bool setParent = true);
  // Drops the pool and destroys its idle instances (its root object stays).
  static void DestroyPool(const std::string& path);
  static bool Contains(const std::string& path);
  static PrefabPtr GetPrefab(const std::string& path);

  static std::string Key(const std::string& path);
  // Idle instances of a path's pool (0 when there is no pool).
  static size_t IdleCount(const std::string& path);
  // Instances GetObject has made since Init because no idle one was there (pool growth).
  static size_t MadeCount();

 private:
  struct State {
    // Idle instances, oldest first (a vector keeps its capacity: parking and fetching allocate nothing).
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
    std::unordered_map<std::string, PrefabPtr> prefabInst;
    std::unordered_map<std::string, engine::Ref<engine::Transform>> objParent;
    std::unordered_map<std::string, int> uiLayer;
    std::unordered_map<int64_t, std::string> poolID;
    std::string scratchKey;
    size_t made = 0;
  };
  static State& S();
  // Key(path) in a buffer kept by the pools; valid until the next call.
  static const std::string& ScratchKey(const std::string& path);
  static void CreatePoolRoot(const std::string& key, const PrefabPtr& prefab);
};
