/*
 * Serves the game's sprites, textures, fonts and view templates, and starts label downloads.
 * Blocking loads pass through LoadAsset, which converts stored bytes with AssetCast and keeps one
 * decoded object per key and type; asynchronous loads write to that same cache. LoadSprite asks
 * the sprite registry before the store, while templates are made from engine::Templates. A
 * finished main task travels from the listener made in Init through DownloadList to
 * DownLoadRemote. The caches are services of the current engine, so an engine must exist before
 * anything is loaded.
 */
#include "Base/AssetManager.h"

#include "Base/AppManager.h"
#include "Base/AssetKinds.h"
#include "Base/NeighbourCalls.h"
#include "Event/EventManager.h"
#include "engine/assets/resources.h"
#include "engine/core/templates.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/main_thread.h"
#include "engine/render/sprite_registry.h"

std::string AssetManager::localPath;
std::string AssetManager::savePath;

// An empty string counts as blank too, because find_first_not_of then returns npos.
bool AssetManager::IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

void AssetManager::LogBlankPath() { engine::Log::Error("asset path can not be null"); }

void AssetManager::Init() {
  auto folders = engine::Resources::Folders();
  // Calling front() on an empty list is undefined, so without a folder the path becomes just
  // "/StreamingPack/".
  localPath = (folders.empty() ? std::string() : folders.front().string()) + "/StreamingPack/";
  savePath = "file://" + engine::Device::persistentDataPath() + "/HotUpdate/";
  auto& addressables = engine::Addressables::Current();
  // Fills in a folder only when none is set, so one chosen earlier stays in force.
  if (addressables.DownloadFolder().empty()) addressables.SetDataFolder(engine::Device::persistentDataPath());
  engine::GameObject* owner =
      AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : nullptr;
  EventManager::AddListener(
      "finish_main_task",
      [](ArgPtr arg) {
        if (auto* id = ArgAs<IntArg>(arg)) DownloadList(id->value);
      },
      owner);
}

namespace {
struct AtlasCache {
  std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>> atlass;
};
}  // namespace

// Builds the registry path from both names: sprite "btn" of atlas "Common" is looked up as
// "Atlas/Common/btn".
std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(const std::string& sprite) const {
  if (sprite.empty()) return nullptr;
  return engine::SpriteRegistry::Current().Find("Atlas/" + name_ + "/" + sprite);
}

std::shared_ptr<engine::Sprite> AssetManager::LoadSprite(const std::string& spName) {
  // A registered sprite wins over a stored asset of the same name and is not put in the Decoded
  // cache.
  if (auto registered = engine::SpriteRegistry::Current().Find(spName)) return registered;
  return LoadAsset<engine::Sprite>(spName);
}

void AssetManager::LoadSpriteAsync(const std::string& spName,
                                   std::function<void(std::shared_ptr<engine::Sprite>)> complete, Action fail) {
  if (auto registered = engine::SpriteRegistry::Current().Find(spName)) {
    // Posted, not called directly, so complete runs later on the main thread, as it does for a
    // sprite that comes from the store.
    engine::PostToMainThread([registered, complete = std::move(complete)] {
      if (complete) complete(registered);
    });
    return;
  }
  LoadAssetAsync<engine::Sprite>(spName, std::move(complete), std::move(fail));
}

std::shared_ptr<engine::Texture> AssetManager::LoadTexture(const std::string& texName) {
  return LoadAsset<engine::Texture>(texName);
}

void AssetManager::LoadTextureAsync(const std::string& texName,
                                    std::function<void(std::shared_ptr<engine::Texture>)> complete) {
  // No fail action is passed, so a texture that cannot be loaded ends without a callback.
  LoadAssetAsync<engine::Texture>(texName, std::move(complete), nullptr);
}

std::shared_ptr<engine::Font> AssetManager::LoadFont(const std::string& fontName) {
  return LoadAsset<engine::Font>(fontName);
}

void AssetManager::LoadFontAsync(const std::string& fontName,
                                 std::function<void(std::shared_ptr<engine::Font>)> complete, Action fail) {
  LoadAssetAsync<engine::Font>(fontName, std::move(complete), std::move(fail));
}

std::shared_ptr<engine::Sprite> AssetManager::LoadSpriteResources(const std::string& path) {
  return engine::SpriteRegistry::Current().Find(path);
}

// Uses only the first two path parts: "Common/btn/x" gives atlas "Common" and sprite "btn".
// Without a slash the whole string is the atlas name, the sprite name stays empty and GetSprite
// returns null.
std::shared_ptr<engine::Sprite> AssetManager::LoadSpriteResourcesByAtlas(const std::string& pathSplit) {
  size_t slash = pathSplit.find('/');
  std::string atlas = pathSplit.substr(0, slash);
  std::string sprite;
  if (slash != std::string::npos) {
    size_t next = pathSplit.find('/', slash + 1);
    sprite = pathSplit.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
  }
  auto& cache = engine::Engine::Current()->Service<AtlasCache>().atlass;
  auto it = cache.find(atlas);
  // The atlas object holds just its name, so an entry is made even when no sprite is registered
  // under it.
  if (it == cache.end()) it = cache.emplace(atlas, std::make_shared<SpriteAtlas>(atlas)).first;
  return it->second->GetSprite(sprite);
}

const std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>>& AssetManager::atlass() {
  return engine::Engine::Current()->Service<AtlasCache>().atlass;
}

PrefabPtr AssetManager::LoadPrefab(const std::string& path) {
  if (IsBlank(path)) {
    LogBlankPath();
    return nullptr;
  }
  if (!engine::Templates::Has(path)) {
    engine::Log::Error("addressable template not found: " + path);
    return nullptr;
  }
  return std::make_shared<const Prefab>(path);
}

void AssetManager::LoadPrefabAsync(const std::string& path, std::function<void(PrefabPtr)> complete, Action fail) {
  engine::PostToMainThread([path, complete = std::move(complete), fail = std::move(fail)] {
    // The template is looked up when the posted task runs, so one registered after the call but
    // before that still counts.
    PrefabPtr p = engine::Templates::Has(path) ? std::make_shared<const Prefab>(path) : nullptr;
    if (p) {
      if (complete) complete(p);
    } else if (fail) {
      fail();
    }
  });
}

PrefabPtr AssetManager::LoadPrefabResources(const std::string& path) {
  // Unlike LoadPrefab, a missing template is reported only by the null result, without a log
  // entry.
  return engine::Templates::Has(path) ? std::make_shared<const Prefab>(path) : nullptr;
}

engine::GameObject* AssetManager::InstPrefab(const std::string& path, engine::Transform* parent) {
  PrefabPtr p = LoadPrefab(path);
  return p ? p->Instantiate(parent) : nullptr;
}

engine::GameObject* AssetManager::InstPrefabResources(const std::string& path, engine::Transform* parent) {
  engine::GameObject* go = engine::Templates::Instantiate(path, parent);
  if (!go) engine::Log::Error("built-in template not found: " + path);
  return go;
}

void AssetManager::InstPrefabAsync(const std::string& path, engine::Transform* parent,
                                   std::function<void(engine::GameObject*)> complete, Action fail) {
  // The parent may be destroyed before the task runs. The weak reference detects that, and
  // hadParent tells it apart from a call that asked for no parent: the first case ends in fail,
  // the second instantiates without a parent.
  engine::Ref<engine::Transform> parentRef(parent);
  bool hadParent = parent != nullptr;
  engine::PostToMainThread([path, parentRef, hadParent, complete = std::move(complete), fail = std::move(fail)] {
    engine::GameObject* go = nullptr;
    if (!hadParent || parentRef) go = engine::Templates::Instantiate(path, parentRef.Get());
    if (go) {
      if (complete) complete(go);
    } else if (fail) {
      fail();
    }
  });
}

void AssetManager::DownloadList(int id) {
  if (auto trigger = NeighbourCalls::MainTaskDownloadTriggerId()) DownloadList(id, *trigger);
}

void AssetManager::DownloadList(int id, int triggerId) {
  // Integer division finds the chapter: 101005 / 1000 + 1 is 102, so "Chapter102" is fetched. The
  // limit 102999 makes "Chapter103" the last one this can request.
  if (id <= 102999 && id == triggerId) DownLoadRemote("Chapter" + std::to_string(id / 1000 + 1));
}

namespace {
// A label whose content is built into the program: templates registered under "<label>/".
bool BuiltInLabel(const std::string& label) {
  // The slash keeps "Chapter10" from matching paths that begin with "Chapter101/".
  const std::string prefix = label + "/";
  for (const std::string& path : engine::Templates::Paths())
    if (path.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}
}  // namespace

void AssetManager::DownLoadRemote(const std::string& key) {
  std::string source = engine::Settings::GetString("RemoteContentBase");
  if (source.empty()) {
    // Without a content server only the built-in folders could serve it, and built-in content is
    // already here.
    if (BuiltInLabel(key)) {
      engine::Log::Info("content of label \"" + key + "\" is built in: nothing to download");
      return;
    }
    auto folders = engine::Resources::Folders();
    if (!folders.empty()) source = folders.front().string();
  }
  engine::Addressables::Current().DownloadLabel(key, source);
}

// The key is released even when obj is null, so a caller whose object is already gone can still
// give up the asset.
void AssetManager::UnloadAssets(engine::GameObject* obj, const std::string& templateKey) {
  if (obj) engine::Destroy(obj);
  engine::Addressables::Current().Release(templateKey);
}

bool AssetManager::TextAssetResourceExists(const std::string& key) {
  // Asks the addressable store whether the key exists; the kind of asset is not checked.
  return engine::Addressables::Current().Exists(key);
}
