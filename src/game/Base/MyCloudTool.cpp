/*
 * Moves leaderboard files between the data folder and an object store, one whole file per call,
 * under keys built from text and the shared clock's date. The tool and the store client live
 * together in one engine service, and Init has to make the client before a transfer can work.
 * Without it an upload logs an error and stops, while a download hands back a finished task with a
 * failure message. Uploads pass through Send, which works from a temporary copy; downloads pass
 * through Fetch, which checks the destination before asking the store.
 */
#include "Base/MyCloudTool.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "AdditionalFunctions/StaticUtlis.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/device/temp_file.h"
#include "engine/loop/engine.h"

namespace {

// The two members have separate lives: the tool appears on first use, while the client stays null
// until an Init succeeds.
struct CloudState {
  std::unique_ptr<MyCloudTool> tool;
  std::shared_ptr<engine::ObjectStore> server;
};

CloudState& State() { return engine::Engine::Current()->Service<CloudState>(); }

std::string DateSegment() {
  // The clock is read once, so the three parts belong to one day even at midnight. 5 March 2024
  // gives "2024/3/5".
  engine::DateTime now = StaticUtlis::UtcNow();
  return std::to_string(now.Year()) + "/" + std::to_string(now.Month()) + "/" + std::to_string(now.Day());
}

// The destination when it is a plain file name in a folder inside the data folder.
std::optional<std::filesystem::path> SafeDestination(const std::string& localPath, const std::string& localName,
                                                     std::string* why) {
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  // Both slash kinds are refused, so the name cannot add a folder level of its own.
  if (localName.empty() || localName == "." || localName == ".." ||
      localName.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    *why = "local file name is not a plain name";
    return std::nullopt;
  }
  if (localPath.find('\0') != std::string::npos) {
    *why = "NUL in the local folder";
    return std::nullopt;
  }
  // Both paths are normalised as text, so ".." parts are folded away before the comparison.
  const std::filesystem::path root = std::filesystem::path(engine::Device::persistentDataPath()).lexically_normal();
  const std::filesystem::path folder = std::filesystem::path(localPath).lexically_normal();
  auto rel = folder.lexically_relative(root);
  // With root "/data", the folder "/data/../etc" becomes "/etc", whose relative form "../etc"
  // starts with ".." and is refused. "/data/songs" gives "songs" and passes, and the data folder
  // itself gives "." and passes. An empty result means the two have no relative form, as with one
  // absolute and one relative path.
  if (root.empty() || rel.empty() || *rel.begin() == "..") {
    *why = "local folder lies outside the data folder";
    return std::nullopt;
  }
  return folder / localName;
}

}  // namespace

MyCloudTool& MyCloudTool::Instance() {
  CloudState& s = State();
  if (!s.tool) s.tool = std::make_unique<MyCloudTool>();
  return *s.tool;
}

engine::ObjectStore* MyCloudTool::server() { return State().server.get(); }

engine::ObjectStoreConfig MyCloudTool::ConfigFromSettings() {
  using engine::Settings;
  engine::ObjectStoreConfig c;
  c.endpoint = Settings::GetString("cloudStore.endpoint", "");
  c.region = Settings::GetString("cloudStore.region", "us-east-1");
  c.bucket = Settings::GetString("cloudStore.bucket", "");
  // Only the exact text "virtual" selects virtual hosts; other values fall back to path style.
  c.addressing = Settings::GetString("cloudStore.addressing", "path") == "virtual"
                     ? engine::StoreAddressing::VirtualHost
                     : engine::StoreAddressing::PathStyle;
  c.accessKeyId = Settings::GetString("cloudStore.accessKeyId", "");
  c.secretAccessKey = Settings::GetString("cloudStore.secretAccessKey", "");
  c.timeoutSeconds = Settings::GetFloat("cloudStore.timeoutSeconds", 30.0f);
  c.connectTimeoutSeconds = Settings::GetFloat("cloudStore.connectTimeoutSeconds", 10.0f);
  std::string folder = Settings::GetString("cloudStore.folder", "");
  if (folder.empty()) {
    std::filesystem::path data = std::filesystem::path(engine::Device::persistentDataPath()).lexically_normal();
    // A path ending in a slash has no file name, so the slash is dropped first: "/home/p/data/"
    // becomes "/home/p/data" and the store "/home/p/data-store". Without this step the store would
    // land inside the data folder, as "/home/p/data/-store".
    if (!data.has_filename()) data = data.parent_path();
    folder = (data.parent_path() / (data.filename().string() + "-store")).string();
  }
  c.folder = folder;
  return c;
}

MyCloudTool& MyCloudTool::Init() {
  CloudState& s = State();
  // Only a client that was made stops a second attempt; after a failure the pointer is still null,
  // so a later Init reads the settings again.
  if (s.server) return *this;
  std::string error;
  s.server = engine::MakeObjectStore(ConfigFromSettings(), &error);
  if (!s.server)
    engine::Log::Error("cloud store: " + error + "; leaderboard transfers fail until the settings are mended");
  else
    engine::Log::Info("cloud store: " + s.server->Describe());
  return *this;
}

std::string MyCloudTool::ResultKey(const std::string& alnumOrLevel, const std::string& key) {
  return "Quillmere/" + DateSegment() + "/" + alnumOrLevel + "/" + key + ".json";
}

std::string MyCloudTool::UserKey(const std::string& userID) {
  return "Quillmere/" + DateSegment() + "/User/" + userID + ".json";
}

void MyCloudTool::Send(const std::string& objectKey, const std::string& path, bool logResult) {
  engine::ObjectStore* store = server();
  if (!store) {
    engine::Log::Error("错误：" + objectKey + ": no store client");
    return;
  }
  // The record file is rewritten by the next result at once (a week and a total upload of one song
  // share it), so the upload sends a copy taken now.
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  // Stream iterators read the buffer directly and leave the stream's state alone, so `in` still
  // tells here whether the file opened. An empty file therefore counts as readable and is sent
  // with an empty body.
  std::optional<engine::TempFile> temp = in ? engine::TempFile::Create(path, 0600, &why) : std::nullopt;
  if (!temp || !temp->Write(body, &why)) {
    engine::Log::Error("错误：" + objectKey + ": cannot copy " + path + (why.empty() ? "" : ": " + why));
    return;
  }
  // The callback shares ownership of the copy, which holds the temporary file object until the Put
  // has its result, long after this function may have returned.
  auto copy = std::make_shared<engine::TempFile>(std::move(*temp));
  store->Put(objectKey, copy->path()).ContinueWith([logResult, copy](const engine::StoreResult& r) {
    if (!r.ok())
      engine::Log::Error("错误：" + r.Describe());
    else if (logResult)
      engine::Log::Info(r.Describe());
  });
}

void MyCloudTool::Upload(const std::string& path, const std::string& alnumOrLevel, const std::string& key, Progress) {
  Send(ResultKey(alnumOrLevel, key), path, false);
}

void MyCloudTool::UploadUser(const std::string& path, const std::string& userID, Progress) {
  const std::string objectKey = UserKey(userID);
  engine::Log::Error(objectKey);
  Send(objectKey, path, true);
}

engine::Task<engine::StoreResult> MyCloudTool::Fetch(const std::string& objectKey, const std::string& localPath,
                                                     const std::string& localName) {
  engine::Log::Info(objectKey);
  // Early refusals come back as tasks that are already complete, so callers handle them through
  // the same continuation as a store answer.
  auto fail = [&](std::string why) {
    engine::StoreResult r;
    r.key = objectKey;
    r.message = std::move(why);
    return engine::Task<engine::StoreResult>::FromResult(r);
  };
  engine::ObjectStore* store = server();
  if (!store) return fail("no store client");
  std::string why;
  auto destination = SafeDestination(localPath, localName, &why);
  if (!destination) return fail("refused local path: " + why);
  engine::Task<engine::StoreResult> done;
  // The callback holds a copy of the task, and setting the result on that copy completes the one
  // returned below. The result is passed on for each outcome, logged or not; otherwise the caller
  // would wait for ever.
  store->Get(objectKey, *destination).ContinueWith([done](const engine::StoreResult& r) {
    if (r.outcome == engine::StoreOutcome::ServerError) engine::Log::Error("错误：" + r.Describe());
    done.SetResult(r);
  });
  return done;
}

engine::Task<engine::StoreResult> MyCloudTool::DownLoad(const std::string& whichWeek, const std::string& key,
                                                        const std::string& localPath, const std::string& localName,
                                                        Progress) {
  // Nothing is appended to the key, unlike in ResultKey, so the caller must include any extension.
  return Fetch("Quillmere/" + whichWeek + "/" + key, localPath, localName);
}

engine::Task<engine::StoreResult> MyCloudTool::DownLoadTotal(const std::string& key, const std::string& localPath,
                                                             const std::string& localName, Progress) {
  return Fetch("Quillmere/Total/" + key, localPath, localName);
}
