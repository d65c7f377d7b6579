#pragma once
// The leaderboards' one link to the cloud object store: uploads the player's result and identity
// files under dated keys and downloads board objects into local files.
//
// The store comes from the settings file: "cloudStore.endpoint" (an S3-compatible service,
// "https://host[:port]"), "cloudStore.region", "cloudStore.bucket", "cloudStore.addressing" ("path"
// or "virtual"), "cloudStore.accessKeyId", "cloudStore.secretAccessKey", "cloudStore.timeoutSeconds"
// and "cloudStore.connectTimeoutSeconds". Without an endpoint the store is a folder
// ("cloudStore.folder", by default "<data folder>-store" beside the data folder) with the same keys.
// One tool per engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/loop/task.h"
#include "engine/net/object_store.h"

class MyCloudTool {
 public:
  using Progress = std::function<void(int64_t completed, int64_t total)>;

  // The single tool, created on first read.
  static MyCloudTool& Instance();
  // The store client made by Init; null before.
  static engine::ObjectStore* server();

  // Sets up the store client from the settings; returns the tool. A second call keeps the client.
  MyCloudTool& Init();

  // Uploads `path` under "Quillmere/Y/M/D/<alnumOrLevel>/<key>.json" (the shared clock's UTC date,
  // numbers without leading zeros). Runs on; failures are logged ("错误：" and the error).
  void Upload(const std::string& path, const std::string& alnumOrLevel, const std::string& key,
              Progress onProgressCallback = nullptr);
  // The same under "Quillmere/Y/M/D/User/<userID>.json".
  void UploadUser(const std::string& path, const std::string& userID, Progress onProgressCallback = nullptr);
  // Downloads "Quillmere/<whichWeek>/<key>" into localPath + localName. A store error (a missing
  // object) is logged with "错误：" and the task completes normally with it; a client-side failure
  // also completes the task, and the caller takes it as a failed transfer. The destination must lie
  // inside the data folder.
  engine::Task<engine::StoreResult> DownLoad(const std::string& whichWeek, const std::string& key,
                                             const std::string& localPath, const std::string& localName,
                                             Progress onProgressCallback = nullptr);
  // The same for "Quillmere/Total/<key>".
  engine::Task<engine::StoreResult> DownLoadTotal(const std::string& key, const std::string& localPath,
                                                  const std::string& localName, Progress onProgressCallback = nullptr);

  void OnProgressCallBack(int64_t completed, int64_t total) {}

  // The store the settings name (see the top of this file).
  static engine::ObjectStoreConfig ConfigFromSettings();
  // Upload keys for the shared clock's current UTC date.
  static std::string ResultKey(const std::string& alnumOrLevel, const std::string& key);
  static std::string UserKey(const std::string& userID);

 private:
  engine::Task<engine::StoreResult> Fetch(const std::string& objectKey, const std::string& localPath,
                                          const std::string& localName);
  void Send(const std::string& objectKey, const std::string& path, bool logResult);
};
