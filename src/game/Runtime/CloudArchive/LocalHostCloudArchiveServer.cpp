/*
 * Simulates a cloud save in memory and mirrors it as one JSON text in the preferences. StartServer
 * loads that text into Cloud and has to come before any write, because each save stores the whole
 * of Cloud and would replace entries not yet loaded. Reads answer from Cloud through callbacks
 * that run before the call returns.
 */
#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"

#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"

namespace Kovrin {

namespace {
struct ServerSlot {
  engine::Ref<LocalHostCloudArchiveServer> server;
};
}  // namespace

// Created on the first request and held by the current engine's services; an engine must exist.
LocalHostCloudArchiveServer* LocalHostCloudArchiveServer::Instance() {
  auto& slot = engine::Engine::Current()->Service<ServerSlot>();
  if (!slot.server)
    slot.server =
        engine::GameObject::Create("本地云存档模拟", nullptr, false)->AddComponent<LocalHostCloudArchiveServer>();
  return slot.server.Get();
}

void LocalHostCloudArchiveServer::StartServer(int interval) {
  Cloud = LocalHostCloudArchive::FromJson(engine::PlayerPrefs::GetString(kPrefsKey, ""));
  // Cleared first because CopyData adds and overwrites entries but never removes any.
  Cache = {};
  CopyData(Cloud, Cache);
  // An interval of 0 or less becomes 5.
  AutoSyncTime = interval > 0 ? static_cast<float>(interval) : 5.f;
  CurrentTime = 0;
  IsRunning = true;
  Modify = false;
}

// Replaces an existing entry without comparing versions.
void LocalHostCloudArchiveServer::SetData(const std::string& key, int64_t version, const std::string& content) {
  Cloud.Data[key] = {key, version, content};
  Modify = false;
  SaveCloudToPlayerPrefs();
}

void LocalHostCloudArchiveServer::GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult> success,
                                          ActionOf<std::string>) {
  CloudArchiveGetDateResult r{key, 0, ""};
  if (auto it = Cloud.Data.find(key); it != Cloud.Data.end())
    r = {it->second.Key, it->second.Version, it->second.Content};
  if (success) success(r);
}

void LocalHostCloudArchiveServer::GetKeys(ActionOf<CloudArchiveGetKeysResult> success, ActionOf<std::string>) {
  CloudArchiveGetKeysResult r;
  for (auto& [key, item] : Cloud.Data) r.KeyVersion.push_back({key, item.Version});
  if (success) success(r);
}

void LocalHostCloudArchiveServer::UploadSync() {
  SaveCloudToPlayerPrefs();
  Modify = false;
}

// Saves only while Modify is set, whereas UploadSync saves regardless.
void LocalHostCloudArchiveServer::TryAutoUploadSync() {
  if (!Modify) return;
  SaveCloudToPlayerPrefs();
  Modify = false;
}

// A failed store is only logged, so callers do not learn of it.
void LocalHostCloudArchiveServer::SaveCloudToPlayerPrefs() {
  if (!engine::PlayerPrefs::SetString(kPrefsKey, Cloud.ToJson()))
    engine::Log::Error("[LocalHostCloudArchiveServer] the cloud save could not be stored");
  engine::PlayerPrefs::Save();
}

void LocalHostCloudArchiveServer::CopyData(const LocalHostCloudArchive& from, LocalHostCloudArchive& to) {
  for (auto& [key, item] : from.Data) to.Data[key] = item;
}

}  // namespace Kovrin
