/*
 * Loads the SDK configuration from a built-in JSON resource and keeps one copy per engine. The
 * first call to Instance parses the text over the default values, applies the "sdk.channel"
 * setting and stores the result; later calls return the stored object. Changes to the setting
 * after that first call therefore have no effect on that engine.
 */
#include "Runtime/Sdk/AppConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"

namespace Kovrin {

namespace {
// The empty optional means not loaded yet, which differs from an asset that was loaded with
// defaults.
struct AppConfigSlot {
  std::optional<AppConfigAsset> asset;
};

// Picks the JSON type check from the field's C++ type at compile time. On a missing key or another
// type, out is not touched and keeps its default.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, int>) {
    if (it->is_number_integer()) out = it->get<int>();
  } else {
    if (it->is_string()) out = it->get<std::string>();
  }
}

// Brings names and numbers to text so both take the same parser: 11 becomes "11" and then
// QervGoogle. Other JSON types give nullopt, which leaves the default without an error.
std::optional<std::string> EnumText(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int>());
  return std::nullopt;
}
}  // namespace

// An unknown channel or build type fills error but does not stop the reading. On success error is
// not written, so the caller should pass an empty string.
AppConfigAsset AppConfigAsset::FromJson(const std::string& text, std::string* error) {
  AppConfigAsset a;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    if (error) *error = "not a JSON object";
    return a;
  }
  if (auto c = EnumText(j, "CHANNEL")) {
    if (auto v = ParseAppChannel(*c))
      a.CHANNEL = *v;
    else if (error)
      *error = "unknown CHANNEL " + *c;
  }
  if (auto b = EnumText(j, "BUILD_TYPE")) {
    if (auto v = ParseBuildType(*b))
      a.BUILD_TYPE = *v;
    else if (error)
      *error = "unknown BUILD_TYPE " + *b;
  }
  Read(j, "VERSION", a.VERSION);
  Read(j, "BUILD_DATE_TIME", a.BUILD_DATE_TIME);
// The member's name is also the JSON key, so renaming a member changes the key that is read.
#define QUILL_FIELD(name) Read(j, #name, a.name)
  QUILL_FIELD(BYTE_DANCE_ANDROID_CHANNEL_ID);
  QUILL_FIELD(DOUYIN_VOSDK_CHANNEL_ID);
  QUILL_FIELD(KUAISHOU_VOSDK_CHANNEL_ID);
  QUILL_FIELD(HUAWEI_VOSDK_CHANNEL_ID);
  QUILL_FIELD(WX_VOSDK_CHANNEL_ID);
  QUILL_FIELD(VIVO_VOSDK_CHANNEL_ID);
  QUILL_FIELD(OPPO_VOSDK_CHANNEL_ID);
  QUILL_FIELD(BILIBILI_VOSDK_CHANNEL_ID);
  QUILL_FIELD(KUAISHOU_APP_ID);
  QUILL_FIELD(KUAISHOU_GE_ACCESS_TOKEN);
  QUILL_FIELD(BYTE_DANCE_GE_ACCESS_TOKEN);
  QUILL_FIELD(BYTE_DANCE_GE_AES_KEY);
  QUILL_FIELD(HUAWEI_VOSDK_VERSION_NAME);
  QUILL_FIELD(HUAWEI_APP_ID);
  QUILL_FIELD(HUAWEI_KUAIGAME_GE_ACCESS_TOKEN);
  QUILL_FIELD(BILIBILI_GE_ACCESS_TOKEN);
  QUILL_FIELD(WX_GE_ACCESS_TOKEN);
  QUILL_FIELD(KUAISHOU_GE_VERSION);
  QUILL_FIELD(HUAWEI_KUAIGAME_GE_VERSION);
  QUILL_FIELD(BILIBILI_GE_VERSION);
  QUILL_FIELD(WX_GE_VERSION);
  QUILL_FIELD(BYTE_DANCE_GE_VERSION);
  QUILL_FIELD(KUAISHOU_GE_IS_ON);
  QUILL_FIELD(BYTE_DANCE_GE_IS_ON);
  QUILL_FIELD(HUAWEI_KUAIGAME_GE_IS_ON);
  QUILL_FIELD(BILIBILI_GE_IS_ON);
  QUILL_FIELD(WX_GE_IS_ON);
#undef QUILL_FIELD
  return a;
}

const AppConfigAsset& AppConfigAsset::Instance() {
  // Needs a current engine, because the pointer is used without a test.
  auto& slot = engine::Engine::Current()->Service<AppConfigSlot>();
  if (!slot.asset) {
    AppConfigAsset a;
    if (auto text = engine::Resources::LoadText(kResourcePath)) {
      std::string error;
      a = FromJson(*text, &error);
      if (!error.empty()) engine::Log::Error(std::string("AppConfigAsset: ") + error);
    } else {
      engine::Log::Error(std::string("AppConfigAsset missing from the resources: ") + kResourcePath);
    }
    // The setting may be text or a number, and it applies even when the asset is missing.
    if (engine::Settings::Has("sdk.channel")) {
      std::string c = engine::Settings::IsString("sdk.channel")
                          ? engine::Settings::GetString("sdk.channel")
                          : std::to_string(engine::Settings::GetInt("sdk.channel", static_cast<int>(a.CHANNEL)));
      // An empty setting means no override: the current channel's number is parsed back to the
      // same channel.
      if (c.empty()) c = std::to_string(static_cast<int>(a.CHANNEL));
      if (auto v = ParseAppChannel(c))
        a.CHANNEL = *v;
      else
        engine::Log::Error("setting sdk.channel: unknown channel " + c);
    }
    // Stored after the override, so readers see just the final channel.
    slot.asset = std::move(a);
  }
  return *slot.asset;
}

}  // namespace Kovrin
