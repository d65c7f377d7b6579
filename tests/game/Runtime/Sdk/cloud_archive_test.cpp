#include <gtest/gtest.h>

#include "Runtime/CloudArchive/LocalHostCloudArchiveServer.h"
#include "engine/prefs/player_prefs.h"
#include "game/Runtime/sdk_test_support.h"

using namespace Kovrin;

namespace {

// Returns what the callback left in out, so it relies on the answer coming before
// CloudArchive_GetData returns. "?" and -1 remain if there was none.
CloudArchiveGetDateResult Get(KovrinSdk& sdk, const std::string& key) {
  CloudArchiveGetDateResult out{"?", -1, "?"};
  sdk.CloudArchive_GetData(
      key, [&](const CloudArchiveGetDateResult& r) { out = r; }, nullptr);
  return out;
}

TEST(LocalCloudSave, WritesPersistAcrossARestart) {
  sdktest::SdkEngine e;
  auto& sdk = e.sdk();
  // Filled beforehand, so the empty list below proves that the callback ran.
  CloudArchiveGetKeysResult keys{{{"x", 9}}};
  sdk.CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
  EXPECT_TRUE(keys.KeyVersion.empty());
  sdk.CloudArchive_SetData("a", 2, "x");
  sdk.CloudArchive_SetData("save", 3, "{\"level\":5}");
  auto a = Get(sdk, "a");
  EXPECT_EQ(a.Key, "a");
  EXPECT_EQ(a.Version, 2);
  EXPECT_EQ(a.Content, "x");
  auto missing = Get(sdk, "missing");
  EXPECT_EQ(missing.Version, 0);
  EXPECT_EQ(missing.Content, "");

  // The stores are reopened before the server starts again, so what is read next comes from saved
  // data.
  e.data->ReopenStores();
  LocalHostCloudArchiveServer::Instance()->StartServer(30);  // as at the next start
  EXPECT_EQ(Get(sdk, "save").Content, "{\"level\":5}");
  sdk.CloudArchive_GetKeys([&](const CloudArchiveGetKeysResult& r) { keys = r; }, nullptr);
  ASSERT_EQ(keys.KeyVersion.size(), 2u);
  EXPECT_EQ(keys.KeyVersion[1].key, "save");
  EXPECT_EQ(keys.KeyVersion[1].version, 3);
}

TEST(LocalCloudSave, UnreadableStoredTextStartsEmptyAndIsOverwritten) {
  sdktest::SdkEngine e;
  engine::PlayerPrefs::SetString(LocalHostCloudArchiveServer::kPrefsKey, "[not an object");
  auto* server = LocalHostCloudArchiveServer::Instance();
  server->StartServer(0);
  // A sync time of 0 is raised to 5.
  EXPECT_EQ(server->AutoSyncTime, 5);
  EXPECT_TRUE(server->Cloud.Data.empty());
  server->SetData("a", 1, "y");
  auto stored = LocalHostCloudArchive::FromJson(engine::PlayerPrefs::GetString(LocalHostCloudArchiveServer::kPrefsKey));
  ASSERT_EQ(stored.Data.count("a"), 1u);
  EXPECT_EQ(stored.Data["a"].Content, "y");
  EXPECT_EQ(engine::PlayerPrefs::GetString(LocalHostCloudArchiveServer::kPrefsKey),
            R"({"a":{"Key":"a","Version":1,"Content":"y"}})");
}

}  // namespace
