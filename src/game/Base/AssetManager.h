#pragma once
// Asset kinds beyond text: see Base/AssetKinds.h.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "Base/Prefab.h"
#include "Event/IArg.h"
#include "engine/assets/addressables.h"
#include "engine/core/transform.h"
#include "engine/loop/engine.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

// The content of a text (or byte) asset.
using TextAsset = engine::AssetData;

// How a loaded asset becomes a T: its handle type Ptr and the conversion (null when the bytes are
// not a T). Each asset kind the game loads has one (Base/AssetKinds.h).
template <class T>
struct AssetCast;
template <>
struct AssetCast<TextAsset> {
  using Ptr = std::shared_ptr<const TextAsset>;
  static Ptr From(const engine::AssetRef& a) { return a; }
};

// A built-in sprite atlas: the sprites registered under "Atlas/<name>/".
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& sprite) const;

 private:
  std::string name_;
};

// The one service through which the game gets its assets: the addressable store (by key), the
// built-in resources (by path) and the view templates; and the pre-download of the next chapter.
class AssetManager {
 public:
  static std::string localPath;  // streaming assets + "/StreamingPack/"
  static std::string savePath;   // "file://" + data folder + "/HotUpdate/"

  // Sets the two folders and listens for "finish_main_task" (owner: the root's world pool root).
  static void Init();

  // Blocking load from the addressable store (one decoded asset per key); null for a blank path
  // (logged) or a failed load.
  template <class T>
  static typename AssetCast<T>::Ptr LoadAsset(const std::string& path) {
    if (IsBlank(path)) {
      LogBlankPath();
      return nullptr;
    }
    auto& cache = Decoded<T>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    engine::AssetRef a = engine::Addressables::Current().Load(path);
    typename AssetCast<T>::Ptr p = a ? AssetCast<T>::From(a) : nullptr;
    if (p) cache[path] = p;
    return p;
  }
  // Returns at once; on the main thread later a loaded asset goes to complete, else fail is called.
  template <class T>
  static void LoadAssetAsync(const std::string& path, std::function<void(typename AssetCast<T>::Ptr)> complete,
                             Action fail) {
    engine::Addressables::Current().LoadAsync(path).ContinueWith(
        [path, complete = std::move(complete), fail = std::move(fail)](const engine::AssetRef& a) {
          typename AssetCast<T>::Ptr asset = a ? AssetCast<T>::From(a) : nullptr;
          if (asset) {
            Decoded<T>()[path] = asset;
            if (complete) complete(asset);
          } else if (fail) {
            fail();  // "路径有误" goes to the silent wrapper
          }
        });
  }

  // Typed loads from the addressable store. A sprite path with "[" names a sprite of an atlas.
  static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& spName);
  static void LoadSpriteAsync(const std::string& spName, std::function<void(std::shared_ptr<engine::Sprite>)> complete,
                              Action fail);
  static std::shared_ptr<engine::Texture> LoadTexture(const std::string& texName);
  static void LoadTextureAsync(const std::string& texName,
                               std::function<void(std::shared_ptr<engine::Texture>)> complete);
  static std::shared_ptr<engine::Font> LoadFont(const std::string& fontName);
  static void LoadFontAsync(const std::string& fontName, std::function<void(std::shared_ptr<engine::Font>)> complete,
                            Action fail);
  // Built-in sprites: by path, or "atlas/sprite" from the atlas "Atlas/<atlas>" (loaded once).
  static std::shared_ptr<engine::Sprite> LoadSpriteResources(const std::string& path);
  static std::shared_ptr<engine::Sprite> LoadSpriteResourcesByAtlas(const std::string& pathSplit);
  // The built-in atlases loaded so far, by name.
  static const std::unordered_map<std::string, std::shared_ptr<SpriteAtlas>>& atlass();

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
  template <class T>
  struct DecodedCache {
    std::unordered_map<std::string, typename AssetCast<T>::Ptr> map;
  };
  template <class T>
  static std::unordered_map<std::string, typename AssetCast<T>::Ptr>& Decoded() {
    return engine::Engine::Current()->Service<DecodedCache<T>>().map;
  }
  static bool IsBlank(const std::string& s);
  static void LogBlankPath();
};
