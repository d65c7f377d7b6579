#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/catalog.h"
#include "engine/loop/task.h"

namespace engine {

// The content of one loaded addressable asset.
struct AssetData {
  std::string key;
  std::filesystem::path file;
  std::string bytes;
  std::string_view Text() const { return bytes; }
};
using AssetRef = std::shared_ptr<const AssetData>;

struct DownloadResult {
  bool ok = false;
  std::string error;
  std::vector<std::string> keys;  // the keys now present in the download folder
};

// The addressable asset system of one engine: assets by key through catalogs, labels as sets of
// keys, blocking and asynchronous loads with reference counts, and download of a label's content
// into the data folder. Each content folder may hold "catalog.json" and "*.catalog.json" files whose
// file paths are relative to that folder; the download folder (<data>/HotUpdate) is searched first.
class Addressables {
 public:
  static Addressables& Current();  // Engine::Current()->Service<Addressables>()

  // Folders whose catalogs are read (default: the resource folders). Re-reads the catalogs.
  void SetContentFolders(std::vector<std::filesystem::path> folders);
  // The data folder (default: the device's persistent data folder once the device is configured);
  // downloads go to <data>/HotUpdate. Re-reads the catalogs.
  void SetDataFolder(std::filesystem::path folder);
  std::filesystem::path DataFolder() const;
  std::filesystem::path DownloadFolder() const;
  void ReloadCatalogs();

  bool Exists(std::string_view key);
  std::optional<std::filesystem::path> Locate(std::string_view key);
  std::vector<std::string> KeysForLabel(std::string_view label);

  // Blocking load; each successful load adds one reference. Null when the key is unknown or the
  // file unreadable (logged).
  AssetRef Load(std::string_view key);
  // Reads the file on a worker; the result (null on failure) arrives on the main thread, never inside
  // this call. A successful load adds one reference when it arrives.
  Task<AssetRef> LoadAsync(std::string_view key);
  // Drops one reference; the cached content goes when none is left.
  void Release(std::string_view key);
  int RefCount(std::string_view key) const;

  // Fetches "catalog.json" of `source` (a folder, a "file://" or an "http(s)://" address), then every
  // file of the keys labelled `label`, each written atomically into the download folder, and adds
  // them to the download folder's catalog. Web addresses go through the net layer: its timeouts
  // and largest body apply, and a quit of the engine stops the download. Result on the main thread.
  Task<DownloadResult> DownloadLabel(std::string label, std::string source);

 private:
  struct Cached {
    AssetRef data;
    int refs = 0;
  };
  struct Found {
    std::string key;
    std::filesystem::path file;
  };
  void EnsureCatalogs();
  std::optional<Found> Find(std::string_view key);
  AssetRef Register(AssetRef data);
  void MergeDownloaded(const std::vector<CatalogEntry>& entries);

  bool loaded_ = false;
  bool customFolders_ = false;
  std::vector<std::filesystem::path> contentFolders_;
  std::filesystem::path dataFolder_;
  // Searched in order: the download folder's catalog, then the content folders'.
  std::vector<std::pair<std::filesystem::path, Catalog>> catalogs_;
  Catalog downloaded_;
  std::unordered_map<std::string, Cached> cache_;
};

}  // namespace engine
