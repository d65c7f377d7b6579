#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Config/AutoSO.h"
#include "Config/Config.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"

// The lookups every record class R offers over its table "Config_SO/SO_<R::kName>", which is loaded
// from the built-in resources on the first lookup and kept for the process. A missing or malformed
// table logs one error and then behaves as an empty table.
template <class R, class TKey>
class ConfigTable : public Config {
 public:
  using Asset = AutoSO<TKey, R>;

  // The loaded table (or the current engine's own rows, see UseRows); null when it could not be loaded.
  static const Asset* Instance() {
    if (engine::Engine* e = engine::Engine::Current())
      if (const EngineRows* own = e->FindService<EngineRows>(); own && own->asset) return own->asset.get();
    Slot& s = S();
    if (!s.tried) {
      s.tried = true;
      std::string path = std::string("Config_SO/SO_") + R::kName;
      auto text = engine::Resources::LoadText(path);
      if (!text)
        engine::Log::Error("config table not found: " + path);
      else
        s.asset = Asset::FromJson(*text, R::kName);
    }
    return s.asset.get();
  }

  // The row of the first occurrence of key, or null.
  static const R* GetConfig(const TKey& key) {
    const Asset* a = Instance();
    if (!a) return nullptr;
    auto it = std::find(a->dataKey.begin(), a->dataKey.end(), key);
    if (it == a->dataKey.end()) return nullptr;
    return &a->data[static_cast<size_t>(it - a->dataKey.begin())];
  }
  static const std::vector<TKey>& GetAllKeys() {
    const Asset* a = Instance();
    return a ? a->dataKey : Empty().dataKey;
  }
  static const std::vector<R>& GetAllConfigs() {
    const Asset* a = Instance();
    return a ? a->data : Empty().data;
  }
  static const std::vector<TKey>& dataKey() { return GetAllKeys(); }
  static const std::vector<R>& data() { return GetAllConfigs(); }

  // Replaces the table's rows for the current engine until that engine goes away (tests that need
  // rows of their own); the built-in table and other engines are untouched.
  static void UseRows(std::vector<R> rows) {
    auto asset = std::make_unique<Asset>();
    auto key = std::get<TKey R::*>(R::Columns().front().field);
    for (const R& row : rows) asset->dataKey.push_back(row.*key);
    asset->data = std::move(rows);
    engine::Engine::Current()->Service<EngineRows>().asset = std::move(asset);
  }

 private:
  struct Slot {
    bool tried = false;
    std::unique_ptr<Asset> asset;
  };
  struct EngineRows {
    std::unique_ptr<Asset> asset;
  };
  static Slot& S() {
    static Slot slot;
    return slot;
  }
  static const Asset& Empty() {
    static const Asset empty;
    return empty;
  }
};
