/*
 * Converts channels and build types to text and back. Both directions read the same tables, so a
 * name that is written can be parsed again. Parsing tries the exact, case-sensitive name first and
 * then a whole decimal number, and accepts just the values listed in the tables.
 */
#include "Runtime/Sdk/AppChannel.h"

#include <array>
#include <charconv>
#include <utility>

namespace Kovrin {

namespace {
// The array size must equal the number of rows: missing rows would be zero-filled, and their null
// names would break the text comparison. A new enum value needs a row here and a larger size.
constexpr std::array<std::pair<AppChannel, const char*>, 29> kChannels{{
    {AppChannel::Unknown, "Unknown"},
    {AppChannel::Quon, "Quon"},
    {AppChannel::Google, "Google"},
    {AppChannel::IOSInland, "IOSInland"},
    {AppChannel::IOSOverseas, "IOSOverseas"},
    {AppChannel::ByteDanceMiniGame, "ByteDanceMiniGame"},
    {AppChannel::Test, "Test"},
    {AppChannel::WeChat, "WeChat"},
    {AppChannel::ByteDanceMiniGameIOS, "ByteDanceMiniGameIOS"},
    {AppChannel::OppoMini, "OppoMini"},
    {AppChannel::VivoMini, "VivoMini"},
    {AppChannel::QervGoogle, "QervGoogle"},
    {AppChannel::WeChat_ASC, "WeChat_ASC"},
    {AppChannel::Vivo_ASC, "Vivo_ASC"},
    {AppChannel::Oppo_ASC, "Oppo_ASC"},
    {AppChannel::WeChat_VoSDK, "WeChat_VoSDK"},
    {AppChannel::Vivo_VoSDK, "Vivo_VoSDK"},
    {AppChannel::Oppo_VoSDK, "Oppo_VoSDK"},
    {AppChannel::Douyin_VoSDK_Android, "Douyin_VoSDK_Android"},
    {AppChannel::Douyin_VoSDK_IOS, "Douyin_VoSDK_IOS"},
    {AppChannel::IOS_Dorra_China, "IOS_Dorra_China"},
    {AppChannel::IOS_Dorra_Sea, "IOS_Dorra_Sea"},
    {AppChannel::Android_Light, "Android_Light"},
    {AppChannel::Kuaishou_VoSDK_Android, "Kuaishou_VoSDK_Android"},
    {AppChannel::Huawei_VoSDK, "Huawei_VoSDK"},
    {AppChannel::Bilibili_VoSDK, "Bilibili_VoSDK"},
    {AppChannel::Kuaishou_VoSDK, "Kuaishou_VoSDK"},
    {AppChannel::OpenHarmony_Light, "OpenHarmony_Light"},
    {AppChannel::Google_Log_SDK, "Google_Log_SDK"},
}};
// The position is the enum value, so the order must follow BuildType: index 3 is RC.
constexpr std::array<const char*, 5> kBuildTypes{"Base", "Alpha", "Beta", "RC", "Release"};

// The whole text must be a number: "12" gives 12, while "12x", " 12", "+12", empty text and values
// beyond int give nullopt.
std::optional<int> ParseInt(const std::string& s) {
  int v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}
}  // namespace

std::string ToString(AppChannel c) {
  for (auto& [v, n] : kChannels)
    if (v == c) return n;
  return std::to_string(static_cast<int>(c));
}

std::string ToString(BuildType t) {
  int i = static_cast<int>(t);
  return i >= 0 && i < static_cast<int>(kBuildTypes.size()) ? kBuildTypes[i] : std::to_string(i);
}

std::optional<AppChannel> ParseAppChannel(const std::string& text) {
  for (auto& [v, n] : kChannels)
    if (text == n) return v;
  // Searching the table instead of casting directly keeps undeclared numbers out: "11" gives
  // QervGoogle and "29" gives nullopt.
  if (auto i = ParseInt(text))
    for (auto& [v, n] : kChannels)
      if (static_cast<int>(v) == *i) return v;
  return std::nullopt;
}

std::optional<BuildType> ParseBuildType(const std::string& text) {
  for (size_t i = 0; i < kBuildTypes.size(); ++i)
    if (text == kBuildTypes[i]) return static_cast<BuildType>(i);
  // The range is checked before the cast, so "4" gives Release and "5" or "-1" gives nullopt.
  if (auto i = ParseInt(text); i && *i >= 0 && *i < static_cast<int>(kBuildTypes.size()))
    return static_cast<BuildType>(*i);
  return std::nullopt;
}

}  // namespace Kovrin
