/*
 * Feeds built-in text resources to the classes that hold the parsed tables, and decides what
 * happens when a resource is missing.
 */
#include "Config/ConfigManager.h"

#include <string>

#include "Config/ConstConfig.h"
#include "Config/SongConfig.h"
#include "Config/WordConfig.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"

namespace {
constexpr const char* kConstPath = "Config_SO/ConstConfig";
constexpr const char* kWordFolder = "Config_SO/Word/";
constexpr const char* kFallbackLanguage = "English";
}  // namespace

engine::Coroutine ConfigManager::InitConfigs() {
  InitConstConfig();
  co_await engine::NextFrame{};
  // Called for its side effect: the first lookup loads the table, so later ones find it ready.
  SO_SongConfig::Instance();
}

void ConfigManager::InitConstConfig() {
  auto text = engine::Resources::LoadText(kConstPath);
  if (!text) {
    engine::Log::Error(std::string("config table not found: ") + kConstPath);
    // Empty data still marks the constants as set, so later lookups do not try the load again.
    ConstConfig::SetData("");
    return;
  }
  ConstConfig::SetData(*text);
  engine::Log::Info("success init config : ConstConfig");
}

void ConfigManager::InitWordConfig(std::string_view wordKind) {
  std::string path = kWordFolder + std::string(wordKind);
  auto text = engine::Resources::LoadText(path);
  if (!text && wordKind != kFallbackLanguage) {
    engine::Log::Warning("no word table for language \"" + std::string(wordKind) + "\"; using " + kFallbackLanguage);
    // The path changes along with the text, so the error below names the table tried last.
    path = kWordFolder + std::string(kFallbackLanguage);
    text = engine::Resources::LoadText(path);
  }
  if (!text) {
    engine::Log::Error("word table not found: " + path);
    // Returns without touching WordConfig, so words set earlier stay in place.
    return;
  }
  WordConfig::SetData(*text);
}

void ConfigManager::InitSongConfig() { SO_SongConfig::Instance(); }
