/*
 * Turns blocking store operations into tasks, checks object keys and picks the store to use. Put
 * and Get gather what they need from the web layer on the calling thread, then run PutNow or
 * GetNow on a worker, and the result comes back through the Task.
 */
#include "engine/net/object_store.h"

#include "engine/net/object_store_kinds.h"
#include "engine/net/web.h"

namespace engine {

// A server error reads like "a/b: 404 NoSuchKey: The specified key does not exist.", with empty
// parts left out.
std::string StoreResult::Describe() const {
  if (ok()) return key + ": stored";
  if (outcome == StoreOutcome::ServerError) {
    std::string line = key + ": " + std::to_string(status);
    if (!code.empty()) line += " " + code;
    if (!message.empty()) line += ": " + message;
    return line;
  }
  return key + ": " + message;
}

Task<StoreResult> ObjectStore::Put(std::string key, std::filesystem::path source) {
  NetSettings settings = Web::Settings();
  auto abort = Web::AbortFlag();
  // Keeps the store alive until the job is done; the store must therefore be owned by a
  // shared_ptr.
  std::shared_ptr<const ObjectStore> self = shared_from_this();
  return Task<StoreResult>::Run([self, key = std::move(key), source = std::move(source), settings, abort] {
    return self->PutNow(key, source, settings, abort.get());
  });
}

Task<StoreResult> ObjectStore::Get(std::string key, std::filesystem::path destination) {
  NetSettings settings = Web::Settings();
  auto abort = Web::AbortFlag();
  std::shared_ptr<const ObjectStore> self = shared_from_this();
  return Task<StoreResult>::Run([self, key = std::move(key), destination = std::move(destination), settings, abort] {
    return self->GetNow(key, destination, settings, abort.get());
  });
}

namespace detail {
// Empty means everything. Otherwise the final / is removed and the rest must be a valid key:
// "a/b/" is checked as "a/b", while "/" alone is refused as empty.
std::optional<std::string> CheckPrefix(const std::string& prefix) {
  if (prefix.empty()) return std::nullopt;
  if (prefix.back() != '/') return "prefix must end with /";
  return CheckObjectKey(std::string_view(prefix).substr(0, prefix.size() - 1));
}
}  // namespace detail

// Returns the reason for refusal, or nothing when the key is valid.
std::optional<std::string> CheckObjectKey(std::string_view key) {
  if (key.empty()) return "empty key";
  if (key.size() > 1024) return "key longer than 1024 bytes";
  if (key.front() == '/') return "key starts with /";
  for (unsigned char c : key) {
    if (c == 0) return "NUL in key";
    if (c < 0x20 || c == 0x7f) return "control character in key";
    if (c == '\\') return "backslash in key";
  }
  size_t start = 0;
  // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, the key's size,
  // and finds an empty segment.
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    if (end == std::string_view::npos) end = key.size();
    std::string_view segment = key.substr(start, end - start);
    if (segment.empty()) return "empty segment in key";
    if (segment == "." || segment == "..") return "dot segment in key";
    start = end + 1;
  }
  return std::nullopt;
}

std::shared_ptr<ObjectStore> MakeObjectStore(const ObjectStoreConfig& config, std::string* error) {
  // An endpoint takes precedence; the folder is used only without one.
  if (config.endpoint.empty()) {
    if (config.folder.empty()) {
      if (error) *error = "no endpoint and no folder for the object store";
      return nullptr;
    }
    return detail::MakeFolderStore(config);
  }
  return detail::MakeS3Store(config, error);
}

}  // namespace engine
