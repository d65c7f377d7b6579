#pragma once
#include <optional>
#include <string>

namespace Kovrin {

// The distribution channel of a build.
enum class AppChannel {
  Unknown = 0,
  Quon = 1,
  Google = 2,
  IOSInland = 3,
  IOSOverseas = 4,
  ByteDanceMiniGame = 5,
  Test = 6,
  WeChat = 7,
  ByteDanceMiniGameIOS = 8,
  OppoMini = 9,
  VivoMini = 10,
  QervGoogle = 11,
  WeChat_ASC = 12,
  Vivo_ASC = 13,
  Oppo_ASC = 14,
  WeChat_VoSDK = 15,
  Vivo_VoSDK = 16,
  Oppo_VoSDK = 17,
  Douyin_VoSDK_Android = 18,
  Douyin_VoSDK_IOS = 19,
  IOS_Dorra_China = 20,
  IOS_Dorra_Sea = 21,
  Android_Light = 22,
  Kuaishou_VoSDK_Android = 23,
  Huawei_VoSDK = 24,
  Bilibili_VoSDK = 25,
  Kuaishou_VoSDK = 26,
  OpenHarmony_Light = 27,
  Google_Log_SDK = 28,
};

enum class BuildType { Base = 0, Alpha = 1, Beta = 2, RC = 3, Release = 4 };

// The enum value's name ("QervGoogle"); the number as text for a value without a name.
std::string ToString(AppChannel c);
std::string ToString(BuildType t);
// By name or by number; nothing for anything else.
std::optional<AppChannel> ParseAppChannel(const std::string& text);
std::optional<BuildType> ParseBuildType(const std::string& text);

}  // namespace Kovrin
