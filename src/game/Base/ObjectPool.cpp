/*
 * Keeps instances of prefabs for reuse: GetObject hands out an idle one or makes a new one, and
 * Recycle parks it again. The maps of the per-engine state share one key, the path with "/" turned
 * into "~", and lead to the prefab, the idle queue and the parent transform. A further map from
 * instance id to key tells Recycle where an object belongs. The first fetch of a path creates its
 * pool, so Init has to come before the fetches, because it empties these records.
 */
#include "Base/ObjectPool.h"

#include <algorithm>

#include "Base/AppManager.h"
#include "Base/AssetManager.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"

namespace {
constexpr int kUiLayer = 5;

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first because the subtraction is unsigned and would wrap for a shorter
  // string.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

engine::Transform* WorldRoot() { return AppManager::inst ? AppManager::inst->objectPool.Get() : nullptr; }
engine::Transform* UiRoot() { return AppManager::inst ? AppManager::inst->uiPool.Get() : nullptr; }
}  // namespace

ObjectPool::State& ObjectPool::S() { return engine::Engine::Current()->Service<State>(); }

// "UI/Btn/Ok" gives "UI~Btn~Ok". Paths that differ only in "/" against "~" share one pool.
std::string ObjectPool::Key(const std::string& path) {
  std::string key = path;
  std::replace(key.begin(), key.end(), '/', '~');
  return key;
}

// The next call overwrites the returned text, so use it at once and copy it if it must last.
const std::string& ObjectPool::ScratchKey(const std::string& path) {
  std::string& key = S().scratchKey;  // keeps its capacity: a fetch builds no text
  key.assign(path);
  std::replace(key.begin(), key.end(), '/', '~');
  return key;
}

void ObjectPool::Init() {
  State& s = S();
  // Only the records are dropped; the objects themselves are not destroyed here. An instance
  // handed out earlier is unknown afterwards, and Recycle destroys it.
  s = State();
  if (!AppManager::inst) return;
  const auto& layers = AppManager::inst->uiLayer;
  // A layer "UI/Top" at position 2 is stored as "UI~TopPool" with value 2, to be matched against
  // the names of pool roots.
  for (size_t i = 0; i < layers.size(); ++i) s.uiLayer[Key(layers[i]) + "Pool"] = static_cast<int>(i);
}

// The prefab must not be null and the key must be new; both callers check this first.
void ObjectPool::CreatePoolRoot(const std::string& key, const PrefabPtr& prefab) {
  State& s = S();
  s.prefabInst[key] = prefab;
  bool ui = prefab->HasRectTransform();
  engine::GameObject* root = engine::GameObject::Create(key, nullptr, ui);
  if (!ui) {
    root->transform()->SetParent(WorldRoot(), false);
  } else {
    engine::Transform* uiRoot = UiRoot();
    root->transform()->SetParent(uiRoot, false);
    int index = 0;  // first child unless a lower layer is found
    auto own = s.uiLayer.find(key);
    if (uiRoot && own != s.uiLayer.end()) {
      // Scans from the last child down for a root that is unlisted or on a lower layer, and takes
      // the slot after it. With layers 0 and 2 present and a new root of layer 1 at the end, the
      // match is child 0, so the index is 1 and the order becomes 0, 1, 2.
      for (int i = uiRoot->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = uiRoot->GetChild(i);
        if (child == root->transform()) continue;
        auto theirs = s.uiLayer.find(child->gameObject()->name());
        if (theirs == s.uiLayer.end() || theirs->second < own->second) {
          index = i + 1;
          break;
        }
      }
    }
    int current = root->transform()->GetSiblingIndex();
    // The index was counted with this root in the list. If the root stands before the slot, taking
    // it out shifts the slot by one: current 0 and index 2 give 1.
    root->transform()->SetSiblingIndex(index > current ? index - 1 : index);
    engine::RectTransform* rect = root->rectTransform();
    // Anchors at opposite corners with no size difference make the root fill its parent.
    rect->set_sizeDelta({0, 0});
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_pivot({0, 0});
    root->layer = kUiLayer;
    if (EndsWith(key, "2D") || EndsWith(key, "GuideHand")) {
      // A canvas with its own sorting order takes these pools out of the sibling order set above.
      auto* canvas = root->AddComponent<engine::Canvas>();
      canvas->overrideSorting = true;
      canvas->sortingOrder = 300;
    }
  }
  s.pool[key];  // a new, empty queue
  s.objParent[key] = engine::Ref<engine::Transform>(root->transform());
}

PrefabPtr ObjectPool::AddNewPool(const std::string& path) {
  State& s = S();
  std::string key = Key(path);
  if (auto it = s.prefabInst.find(key); it != s.prefabInst.end()) return it->second;
  // A dot anywhere in the path chooses the loader: "UI/Ok.prefab" takes the first, "UI/Ok" the
  // second.
  PrefabPtr prefab =
      path.find('.') != std::string::npos ? AssetManager::LoadPrefab(path) : AssetManager::LoadPrefabResources(path);
  // Nothing has been registered at this point, so a later fetch tries the load again.
  if (!prefab) {
    engine::Log::Error("not find prefab name=" + path);
    return nullptr;
  }
  CreatePoolRoot(key, prefab);
  return prefab;
}

void ObjectPool::AddNewPool(const PrefabPtr& objOriginal) {
  if (!objOriginal) {
    engine::Log::Error("prefab is null");
    return;
  }
  // This pool is filed under the prefab's name, so GetObject must be given that name and not a
  // path.
  std::string key = Key(objOriginal->name());
  if (S().prefabInst.count(key)) {
    engine::Log::Error("pool already exists: " + key);
    return;
  }
  CreatePoolRoot(key, objOriginal);
}

engine::GameObject* ObjectPool::GetObject(const std::string& path, bool autoParent) {
  if (path.empty()) {
    engine::Log::Error("prefab name can not be null");
    return nullptr;
  }
  State& s = S();
  auto found = s.pool.find(ScratchKey(path));
  const bool pooled = found != s.pool.end();
  if (!pooled && !AddNewPool(path)) return nullptr;
  // The key is built again because loading the prefab may have used the scratch text in between.
  auto& queue = pooled ? found->second : s.pool[ScratchKey(path)];  // one lookup when already pooled
  while (!queue.empty()) {
    engine::GameObject* idle = queue.front().Get();
    // Taken out before the null test, so references to destroyed objects leave the queue too. The
    // object parked longest goes first.
    queue.erase(queue.begin());
    if (!idle) continue;  // destroyed while parked
    // Its position is still the one from parking, so the caller has to place it.
    idle->SetActive(true);
    return idle;
  }
  const std::string key = Key(path);  // a new instance: its template may use the pools itself
  engine::GameObject* inst = s.prefabInst[key]->Instantiate(nullptr);
  if (!inst) return nullptr;
  // Applies to new instances only; a reused one keeps the name and parent it was parked with.
  if (autoParent) {
    inst->set_name(key);
    inst->transform()->SetParent(s.objParent[key].Get(), false);
  }
  // Without this entry Recycle would destroy the instance instead of parking it.
  s.poolID[inst->GetInstanceID()] = key;
  ++s.made;
  return inst;
}

size_t ObjectPool::MadeCount() { return S().made; }

void ObjectPool::Recycle(engine::GameObject* obj, bool setParent) {
  if (!obj) return;
  State& s = S();
  auto id = s.poolID.find(obj->GetInstanceID());
  if (id == s.poolID.end()) {
    engine::Log::Error("not find pool name=" + obj->name());
    engine::Destroy(obj);
    return;
  }
  const std::string& key = id->second;  // the pool's entries stay while it is recycled
  obj->SetActive(false);
  obj->transform()->set_localPosition({0, 10000, 0});
  auto queue = s.pool.find(key);
  // Reached by an instance that was in use when DestroyPool ran, since that call removes the ids
  // of idle ones only.
  if (queue == s.pool.end()) {
    engine::Log::Error("not find pool name=" + key);
    engine::Destroy(obj);
    return;
  }
  // A second entry for one object would let GetObject hand it to two users at once.
  for (const auto& idle : queue->second) {
    if (idle.Get() == obj) {
      engine::Log::Warning("can not Recycle repeat, name=" + key);
      return;
    }
  }
  queue->second.push_back(engine::Ref<engine::GameObject>(obj));
  if (setParent) obj->transform()->SetParent(s.objParent[key].Get(), true);
}

void ObjectPool::DestroyPool(const std::string& path) {
  if (path.empty()) {
    engine::Log::Error("prefab name can not be null");
    return;
  }
  State& s = S();
  std::string key = Key(path);
  auto queue = s.pool.find(key);
  if (queue == s.pool.end()) return;
  s.prefabInst.erase(key);
  s.objParent.erase(key);
  for (auto& idle : queue->second) {
    if (engine::GameObject* go = idle.Get()) {
      s.poolID.erase(go->GetInstanceID());
      engine::Destroy(go);
    }
  }
  // Erased last, because the loop above still reads the queue through this iterator.
  s.pool.erase(queue);
}

bool ObjectPool::Contains(const std::string& path) { return S().prefabInst.count(Key(path)) != 0; }

PrefabPtr ObjectPool::GetPrefab(const std::string& path) {
  auto& m = S().prefabInst;
  auto it = m.find(Key(path));
  return it == m.end() ? nullptr : it->second;
}

size_t ObjectPool::IdleCount(const std::string& path) {
  auto& m = S().pool;
  auto it = m.find(Key(path));
  // Counts queue entries, including objects destroyed while parked that no fetch has dropped yet.
  return it == m.end() ? 0 : it->second.size();
}
