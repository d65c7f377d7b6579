#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Base/Prefab.h"
#include "Event/IArg.h"
#include "engine/assets/addressables.h"
#include "engine/core/transform.h"

// The content of a text (or byte) asset.
using TextAsset = engine::AssetData;

// How a loaded asset becomes a T; each asset kind the game loads has one.
template <class T>
struct AssetCast;
template <>
struct AssetCast<TextAsset> {
  static std::shared_ptr<const TextAsset> From(const engine::AssetRef& a) { return a; }
};

// The one service through which the game gets its assets: the addressable store (by key), the
// built-in resources (by path) and the view templates; and the pre-download of the next chapter.
class AssetManager {
 public:
  static std::string localPath;  // streaming assets + "/StreamingPack/"
  static std::string savePath;   // "file://" + data folder + "/HotUpdate/"

  // Sets the two folders and listens for "finish_main_task" (owner: the root's world pool root).
  static void Init();

  // Blocking load from the addressable store; null for a blank path (logged) or a failed load.
  template <class T>
  static std::shared_ptr<const T> LoadAsset(const std::string& path) {
    if (IsBlank(path)) {
      LogBlankPath();
      return nullptr;
    }
    engine::AssetRef a = engine::Addressables::Current().Load(path);
    return a ? AssetCast<T>::From(a) : nullptr;
  }
  // Returns at once; on the main thread later a loaded asset goes to complete, else fail is called.
  template <class T>
  static void LoadAssetAsync(const std::string& path, std::function<void(std::shared_ptr<const T>)> complete,
                             Action fail) {
    engine::Addressables::Current().LoadAsync(path).ContinueWith(
        [complete = std::move(complete), fail = std::move(fail)](const engine::AssetRef& a) {
          std::shared_ptr<const T> asset = a ? AssetCast<T>::From(a) : nullptr;
          if (asset) {
            if (complete) complete(asset);
          } else if (fail) {
            fail();  // "路径有误" goes to the silent wrapper
          }
        });
  }

  // Templates. The addressable form knows keys with an extension ("Skin2001/2001_LightSlider.prefab").
  static PrefabPtr LoadPrefab(const std::string& path);
  static void LoadPrefabAsync(const std::string& path, std::function<void(PrefabPtr)> complete, Action fail);
  static PrefabPtr LoadPrefabResources(const std::string& path);
  static engine::GameObject* InstPrefab(const std::string& path, engine::Transform* parent);
  static engine::GameObject* InstPrefabResources(const std::string& path, engine::Transform* parent);
  static void InstPrefabAsync(const std::string& path, engine::Transform* parent,
                              std::function<void(engine::GameObject*)> complete, Action fail);

  // The chapter pre-download: when id (a finished main task) is the current chapter's trigger task and
  // at most 102999, the label "Chapter{id / 1000 + 1}" is downloaded.
  static void DownloadList(int id);
  static void DownloadList(int id, int triggerId);
  // Starts the download of an addressable label from the content base (setting "RemoteContentBase";
  // default: the built-in resource folder); the result is not observed.
  static void DownLoadRemote(const std::string& key);
  static void UnloadAssets(engine::GameObject* obj, const std::string& templateKey);
  static bool TextAssetResourceExists(const std::string& key);

 private:
  static bool IsBlank(const std::string& s);
  static void LogBlankPath();
};
