#pragma once
#include <string>

#include "Runtime/Sdk/AppChannel.h"

namespace Kovrin {

// The SDK's configuration asset, "KovrinSdk/AppConfigAsset" among the built-in resources (a JSON
// object of the fields below; a missing field keeps its default). The setting "sdk.channel" (a
// channel name or number) replaces CHANNEL, so a desktop run can pick the Android channel.
struct AppConfigAsset {
  static constexpr const char* kResourcePath = "KovrinSdk/AppConfigAsset";

  AppChannel CHANNEL = AppChannel::Quon;
  std::string VERSION = "1.0.0";
  BuildType BUILD_TYPE = BuildType::Release;
  std::string BUILD_DATE_TIME = "230830";
  // Settings of other channels' builds; none is read here.
  int BYTE_DANCE_ANDROID_CHANNEL_ID = -1, DOUYIN_VOSDK_CHANNEL_ID = -1, KUAISHOU_VOSDK_CHANNEL_ID = -1,
      HUAWEI_VOSDK_CHANNEL_ID = -1, WX_VOSDK_CHANNEL_ID = -1, VIVO_VOSDK_CHANNEL_ID = -1, OPPO_VOSDK_CHANNEL_ID = -1,
      BILIBILI_VOSDK_CHANNEL_ID = -1;
  std::string KUAISHOU_APP_ID, KUAISHOU_GE_ACCESS_TOKEN, BYTE_DANCE_GE_ACCESS_TOKEN, BYTE_DANCE_GE_AES_KEY,
      HUAWEI_VOSDK_VERSION_NAME, HUAWEI_APP_ID, HUAWEI_KUAIGAME_GE_ACCESS_TOKEN, BILIBILI_GE_ACCESS_TOKEN,
      WX_GE_ACCESS_TOKEN;
  int KUAISHOU_GE_VERSION = 1, HUAWEI_KUAIGAME_GE_VERSION = 1, BILIBILI_GE_VERSION = 1, WX_GE_VERSION = 1,
      BYTE_DANCE_GE_VERSION = 0;
  bool KUAISHOU_GE_IS_ON = true, BYTE_DANCE_GE_IS_ON = true, HUAWEI_KUAIGAME_GE_IS_ON = false,
       BILIBILI_GE_IS_ON = false, WX_GE_IS_ON = false;

  // Loaded on first access per engine and kept. A missing or unreadable asset logs an error and
  // gives the defaults.
  static const AppConfigAsset& Instance();
  // Reads the asset's JSON text; fields that are missing or of the wrong type keep their defaults.
  static AppConfigAsset FromJson(const std::string& text, std::string* error = nullptr);
};

// Read-only accessors of the asset's fields.
struct AppConfig {
  static AppChannel CHANNEL() { return AppConfigAsset::Instance().CHANNEL; }
  static const std::string& VERSION() { return AppConfigAsset::Instance().VERSION; }
  static BuildType BUILD_TYPE() { return AppConfigAsset::Instance().BUILD_TYPE; }
  static const std::string& BUILD_DATE_TIME() { return AppConfigAsset::Instance().BUILD_DATE_TIME; }
};

}  // namespace Kovrin
