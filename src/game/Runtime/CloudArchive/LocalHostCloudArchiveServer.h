#pragma once
#include <string>

#include "Runtime/CloudArchive/LocalHostCloudArchive.h"
#include "Runtime/Sdk/SdkTypes.h"
#include "engine/core/component.h"

namespace Kovrin {

// The local stand-in for a channel's cloud save, on the persistent object "本地云存档模拟": entries
// in memory and, as JSON, in the plain preference store; every write is saved at once.
class LocalHostCloudArchiveServer : public engine::Component {
 public:
  static constexpr const char* kPrefsKey = "KOVRIN_SDK_KEY_LOCAL_HOST_CLOUD_ARCHIVE_SERVER_PLAYER_PREFS_KEY";
  static LocalHostCloudArchiveServer* Instance();

  LocalHostCloudArchive Cloud;
  LocalHostCloudArchive Cache;
  float AutoSyncTime = 30;
  float CurrentTime = 0;
  bool IsRunning = false;
  bool Modify = false;

  void StartServer(int interval);
  void SetData(const std::string& key, int64_t version, const std::string& content);
  // Never fails: an unknown key answers {key, 0, ""}.
  void GetData(const std::string& key, ActionOf<CloudArchiveGetDateResult> success, ActionOf<std::string> fail);
  void GetKeys(ActionOf<CloudArchiveGetKeysResult> success, ActionOf<std::string> fail);
  void UploadSync();
  void TryAutoUploadSync();
  void SaveCloudToPlayerPrefs();
  static void CopyData(const LocalHostCloudArchive& from, LocalHostCloudArchive& to);
};

}  // namespace Kovrin
