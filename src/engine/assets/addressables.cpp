/*
 * Resolves keys to files through JSON catalogs and shares the loaded bytes under reference counts.
 * Catalogs are read lazily: the setters and ReloadCatalogs only clear a flag, and the next lookup
 * reads them through EnsureCatalogs. A load tries the cache, then Find, then reads the file and
 * enters it through Register. Asynchronous loads and label downloads do their slow work on a
 * worker and post the outcome to the main queue, because the cache and catalogs have no lock and
 * are changed only there.
 */
#include "engine/assets/addressables.h"

#include <algorithm>

#include "engine/assets/asset_path.h"
#include "engine/assets/atomic_write.h"
#include "engine/assets/content_source.h"
#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/net/web.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr const char* kCatalogName = "catalog.json";
// The leading dot means plain "catalog.json" does not match this suffix, so CatalogFiles compares
// that name separately.
constexpr const char* kCatalogSuffix = ".catalog.json";

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<fs::path> CatalogFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if ((name == kCatalogName || EndsWith(name, kCatalogSuffix)) && it->is_regular_file(ec))
      files.push_back(it->path());
  }
  // Directory order is unspecified. Sorting makes the same catalog win on every run when two in a
  // folder name the same key.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<Catalog> ReadCatalog(const fs::path& file) {
  auto text = ReadWholeFile(file);
  // A file that cannot be read is passed over without a log entry here; only text that fails to
  // parse is reported.
  if (!text) return std::nullopt;
  std::string error;
  auto catalog = Catalog::Parse(*text, &error);
  if (!catalog) Log::Error("catalog " + file.string() + ": " + error);
  return catalog;
}

}  // namespace

Addressables& Addressables::Current() { return Engine::Current()->Service<Addressables>(); }

void Addressables::SetContentFolders(std::vector<fs::path> folders) {
  contentFolders_ = std::move(folders);
  // Keeps EnsureCatalogs from putting the resource folders back. Nothing resets it, so even an
  // empty list stays in force.
  customFolders_ = true;
  loaded_ = false;
}

void Addressables::SetDataFolder(fs::path folder) {
  dataFolder_ = std::move(folder);
  loaded_ = false;
}

fs::path Addressables::DataFolder() const {
  // An explicit folder wins over the device's. An empty result means there is nowhere to download
  // to, which DownloadFolder passes on.
  if (!dataFolder_.empty()) return dataFolder_;
  if (Device::configured()) return Device::persistentDataPath();
  return {};
}

fs::path Addressables::DownloadFolder() const {
  fs::path data = DataFolder();
  return data.empty() ? fs::path() : data / "HotUpdate";
}

// Assets already in the cache keep their old content until their last reference is released, since
// loads look there first.
void Addressables::ReloadCatalogs() { loaded_ = false; }

void Addressables::EnsureCatalogs() {
  if (loaded_) return;
  // Set before reading, so a broken catalog is logged once and not on each lookup.
  loaded_ = true;
  catalogs_.clear();
  downloaded_ = Catalog();
  if (!DownloadFolder().empty()) {
    if (auto c = ReadCatalog(DownloadFolder() / kCatalogName)) downloaded_ = std::move(*c);
  }
  if (!customFolders_) contentFolders_ = Resources::Folders();
  for (const fs::path& folder : contentFolders_)
    for (const fs::path& file : CatalogFiles(folder))
      if (auto c = ReadCatalog(file)) catalogs_.emplace_back(folder, std::move(*c));
}

std::optional<Addressables::Found> Addressables::Find(std::string_view key) {
  EnsureCatalogs();
  // The first catalog that names the key decides, so a downloaded file hides a shipped one. Found
  // copies the strings and stays valid after the catalogs are read again.
  if (const CatalogEntry* e = downloaded_.Find(key)) return Found{e->key, DownloadFolder() / e->file};
  for (const auto& [folder, catalog] : catalogs_)
    if (const CatalogEntry* e = catalog.Find(key)) return Found{e->key, folder / e->file};
  return std::nullopt;
}

bool Addressables::Exists(std::string_view key) { return Locate(key).has_value(); }

std::optional<fs::path> Addressables::Locate(std::string_view key) {
  auto found = Find(key);
  std::error_code ec;
  // A catalog entry alone is not enough: the file must also be on disk.
  if (!found || !fs::is_regular_file(found->file, ec)) return std::nullopt;
  return found->file;
}

std::vector<std::string> Addressables::KeysForLabel(std::string_view label) {
  EnsureCatalogs();
  std::vector<std::string> keys = downloaded_.KeysForLabel(label);
  // A key both downloaded and shipped is listed once, at its earlier place.
  for (const auto& [folder, catalog] : catalogs_)
    for (std::string& k : catalog.KeysForLabel(label))
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
  return keys;
}

AssetRef Addressables::Register(AssetRef data) {
  Cached& c = cache_[data->key];
  // Two asynchronous loads of one key can both read the file. The second to arrive drops its own
  // bytes and shares the first's, leaving refs at 2.
  if (!c.data) c.data = std::move(data);
  ++c.refs;
  return c.data;
}

AssetRef Addressables::Load(std::string_view key) {
  auto it = cache_.find(std::string(key));
  if (it != cache_.end()) {
    ++it->second.refs;
    return it->second.data;
  }
  auto found = Find(key);
  if (!found) {
    Log::Error("addressable key not found: " + std::string(key));
    return nullptr;
  }
  auto bytes = ReadWholeFile(found->file);
  if (!bytes) {
    Log::Error("addressable asset not readable: " + found->file.string());
    return nullptr;
  }
  return Register(std::make_shared<AssetData>(AssetData{found->key, found->file, std::move(*bytes)}));
}

Task<AssetRef> Addressables::LoadAsync(std::string_view key) {
  Task<AssetRef> result;
  MainThreadQueue* queue = &MainQueue();
  auto it = cache_.find(std::string(key));
  if (it != cache_.end()) {
    // The reference is taken now, not when the result arrives, so a Release by another holder in
    // between does not drop the entry.
    ++it->second.refs;
    AssetRef data = it->second.data;
    queue->Post([result, data] { result.SetResult(data); });
    return result;
  }
  auto found = Find(key);
  if (!found) {
    Log::Error("addressable key not found: " + std::string(key));
    queue->Post([result] { result.SetResult(nullptr); });
    return result;
  }
  // The worker and its posted callback hold raw pointers to the engine and queue, so both must
  // outlive them.
  Engine* engine = Engine::Current();
  RunOnWorker([found = *found, queue, result, engine] {
    auto bytes = ReadWholeFile(found.file);
    std::shared_ptr<AssetData> data;
    if (bytes) data = std::make_shared<AssetData>(AssetData{found.key, found.file, std::move(*bytes)});
    queue->Post([data, found, result, engine] {
      if (!data) {
        Log::Error("addressable asset not readable: " + found.file.string());
        result.SetResult(nullptr);
        return;
      }
      // Registering on the main thread may return content that another load cached in the
      // meantime.
      result.SetResult(engine->Service<Addressables>().Register(data));
    });
  });
  return result;
}

void Addressables::Release(std::string_view key) {
  auto it = cache_.find(std::string(key));
  if (it == cache_.end()) {
    Log::Warning("release of an addressable asset that is not loaded: " + std::string(key));
    return;
  }
  // Only the cache's share goes. Callers still holding an AssetRef keep the bytes, and the next
  // load reads the file again.
  if (--it->second.refs <= 0) cache_.erase(it);
}

int Addressables::RefCount(std::string_view key) const {
  auto it = cache_.find(std::string(key));
  return it == cache_.end() ? 0 : it->second.refs;
}

void Addressables::MergeDownloaded(const std::vector<CatalogEntry>& entries) {
  // Earlier downloads must be in memory first, or the save below would overwrite their catalog
  // with the new entries alone.
  EnsureCatalogs();
  for (const CatalogEntry& e : entries) downloaded_.Put(e);
  std::string error;
  // If saving fails the new entries still work until the catalogs are read again.
  if (!WriteFileAtomic(DownloadFolder() / kCatalogName, downloaded_.ToJson(), &error))
    Log::Error("download catalog not saved: " + error);
}

Task<DownloadResult> Addressables::DownloadLabel(std::string label, std::string source) {
  Task<DownloadResult> result;
  MainThreadQueue* queue = &MainQueue();
  fs::path target = DownloadFolder();
  // Parse holds catalog labels to the same rule, so a label refused here could not have matched
  // one.
  if (target.empty() || !IsSafeRelativePath(label)) {
    DownloadResult r;
    r.error = target.empty() ? "no data folder for downloads" : "refused label \"" + label + "\"";
    Log::Error("download of label \"" + label + "\" failed: " + r.error);
    queue->Post([result, r] { result.SetResult(r); });
    return result;
  }
  Engine* engine = Engine::Current();
  // Web sources take the engine's net limits and stop when the engine quits.
  NetSettings settings = Web::Settings();
  // The worker's copy of this shared pointer keeps the flag alive while the fetches use it through
  // a raw pointer.
  std::shared_ptr<std::atomic<bool>> abort = Web::AbortFlag();
  RunOnWorker([label, source, target, queue, result, engine, settings, abort] {
    DownloadResult r;
    std::vector<CatalogEntry> entries;
    FetchResult cat = FetchFromSource(source, kCatalogName, settings, abort.get(), /*inflateGzip=*/true);
    std::optional<Catalog> catalog;
    // The first check to fail leaves its text in r.error. The parse branch is empty because Parse
    // has already filled it in.
    if (!cat.ok) {
      r.error = cat.error;
    } else if (!(catalog = Catalog::Parse(cat.data, &r.error))) {
    } else if (catalog->KeysForLabel(label).empty()) {
      r.error = "label \"" + label + "\" is not in the catalog of " + source;
    } else {
      r.ok = true;
      for (const std::string& key : catalog->KeysForLabel(label)) {
        // The key comes from this same catalog, so Find cannot return null.
        const CatalogEntry& e = *catalog->Find(key);
        FetchResult file = FetchFromSource(source, e.file, settings, abort.get());
        // JoinInside has a value here because Parse dropped entries with unsafe file paths.
        if (!file.ok || !WriteFileAtomic(*JoinInside(target, e.file), file.data, &r.error)) {
          if (!file.ok) r.error = file.error;
          r.ok = false;
          // Files fetched so far are kept: if the third of five fails, ok is false but two keys
          // are reported and merged.
          break;
        }
        entries.push_back(e);
        r.keys.push_back(key);
      }
    }
    queue->Post([r, entries, label, result, engine] {
      // Merging comes after the files are written and before the result is set, so whoever
      // receives the result can already load the keys.
      if (!entries.empty()) engine->Service<Addressables>().MergeDownloaded(entries);
      if (!r.ok) Log::Error("download of label \"" + label + "\" failed: " + r.error);
      result.SetResult(r);
    });
  });
  return result;
}

}  // namespace engine
