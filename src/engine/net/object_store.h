#pragma once
// Object store: upload a local file under a key, download a key into a local file.
//
//   auto store = engine::MakeObjectStore(config);   // S3-compatible when config.endpoint is set,
//                                                   // else a folder with the same keys
//   store->Put("a/b.json", "/data/b.json").ContinueWith([](const engine::StoreResult& r) { ... });
//   store->Get("a/b", "/data/cache/b").ContinueWith(...);
//
// Both kinds end in one of three outcomes: done, the store answered with an error (ServerError:
// HTTP status and the error document's code, e.g. NoSuchKey), or the transfer failed on our side
// (ClientError: no connection, timeout, cut body, a refused key). Transfers run on the engine's
// workers; results arrive on the main thread. A download writes a temporary file and renames it
// over the destination only when the whole object has arrived, so a failure leaves no file.
// Credentials stay in the config: no log line and no error text carries them.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/task.h"
#include "engine/net/net_settings.h"

namespace engine {

enum class StoreOutcome { Ok, ServerError, ClientError };

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::ClientError;
  std::string key;
  long status = 0;      // HTTP status of a server answer (404 for a folder store's missing object)
  std::string code;     // the error document's code ("NoSuchKey"), for server errors
  std::string message;  // what went wrong, in words
  std::string etag;     // of a stored upload, when the store reports one

  bool ok() const { return outcome == StoreOutcome::Ok; }
  // One line: "<key>: <status> <code>: <message>" or "<key>: <message>"; "<key>: stored" when ok.
  std::string Describe() const;
};

enum class StoreAddressing { PathStyle, VirtualHost };

struct ObjectStoreConfig {
  // S3-compatible service: "https://host[:port]" (or http for a loopback test server). Empty
  // selects the folder store.
  std::string endpoint;
  std::string region = "us-east-1";
  std::string bucket;
  StoreAddressing addressing = StoreAddressing::PathStyle;
  std::string accessKeyId;
  std::string secretAccessKey;
  // The folder store's root.
  std::filesystem::path folder;
  // Per transfer; unset takes the engine's NetSettings.
  std::optional<double> connectTimeoutSeconds;
  std::optional<double> timeoutSeconds;
  // Test hook: connect-to entries for the web layer (see WebRequest::connectTo).
  std::vector<std::string> connectTo;
};

struct StoreListing {
  StoreResult result;             // ok, or why the listing stopped
  std::vector<std::string> keys;  // in the store's order (ascending)
};

class ObjectStore : public std::enable_shared_from_this<ObjectStore> {
 public:
  virtual ~ObjectStore() = default;
  // Uploads the file's bytes under `key`, on a worker.
  Task<StoreResult> Put(std::string key, std::filesystem::path source);
  // Downloads `key` into `destination`, creating its folder when missing, on a worker.
  Task<StoreResult> Get(std::string key, std::filesystem::path destination);
  // "s3 <endpoint> bucket <bucket>" or "folder <path>": for log lines (no credentials).
  virtual std::string Describe() const = 0;

  // Blocking forms, for workers and tools; `abort` may be null. Safe from several threads at once.
  virtual StoreResult PutNow(const std::string& key, const std::filesystem::path& source, const NetSettings& settings,
                             const std::atomic<bool>* abort) const = 0;
  virtual StoreResult GetNow(const std::string& key, const std::filesystem::path& destination,
                             const NetSettings& settings, const std::atomic<bool>* abort) const = 0;
  // Every key that starts with `prefix` (a safe key prefix ending in "/", or empty).
  virtual StoreListing ListNow(const std::string& prefix, const NetSettings& settings,
                               const std::atomic<bool>* abort) const = 0;
};

// Why a key is refused, or nothing when it is a safe relative key: 1 to 1024 bytes, no NUL or other
// control characters, no backslash, no leading "/", no empty, "." or ".." segment.
std::optional<std::string> CheckObjectKey(std::string_view key);

// The store the config selects; an unusable config (endpoint without bucket, bad endpoint) gives
// nothing, with the reason in `error`.
std::shared_ptr<ObjectStore> MakeObjectStore(const ObjectStoreConfig& config, std::string* error = nullptr);

}  // namespace engine
