#include "Base/AssetManager.h"

#include "Base/AppManager.h"
#include "Base/NeighbourCalls.h"
#include "Event/EventManager.h"
#include "engine/assets/resources.h"
#include "engine/core/templates.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/main_thread.h"

std::string AssetManager::localPath;
std::string AssetManager::savePath;

bool AssetManager::IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

void AssetManager::LogBlankPath() { engine::Log::Error("asset path can not be null"); }

void AssetManager::Init() {
  auto folders = engine::Resources::Folders();
  localPath = (folders.empty() ? std::string() : folders.front().string()) + "/StreamingPack/";
  savePath = "file://" + engine::Device::persistentDataPath() + "/HotUpdate/";
  engine::GameObject* owner =
      AppManager::inst && AppManager::inst->objectPool ? AppManager::inst->objectPool->gameObject() : nullptr;
  EventManager::AddListener(
      "finish_main_task",
      [](ArgPtr arg) {
        if (auto* id = ArgAs<IntArg>(arg)) DownloadList(id->value);
      },
      owner);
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
    PrefabPtr p = engine::Templates::Has(path) ? std::make_shared<const Prefab>(path) : nullptr;
    if (p) {
      if (complete) complete(p);
    } else if (fail) {
      fail();
    }
  });
}

PrefabPtr AssetManager::LoadPrefabResources(const std::string& path) {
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
  if (id <= 102999 && id == triggerId) DownLoadRemote("Chapter" + std::to_string(id / 1000 + 1));
}

void AssetManager::DownLoadRemote(const std::string& key) {
  std::string source = engine::Settings::GetString("RemoteContentBase");
  if (source.empty()) {
    auto folders = engine::Resources::Folders();
    if (!folders.empty()) source = folders.front().string();
  }
  engine::Addressables::Current().DownloadLabel(key, source);
}

void AssetManager::UnloadAssets(engine::GameObject* obj, const std::string& templateKey) {
  if (obj) engine::Destroy(obj);
  engine::Addressables::Current().Release(templateKey);
}

bool AssetManager::TextAssetResourceExists(const std::string& key) {
  return engine::Addressables::Current().Exists(key);
}
