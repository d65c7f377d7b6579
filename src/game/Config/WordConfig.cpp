/*
 * Holds one process-wide word map in a function-local static, which loading replaces whole and
 * lookups read.
 */
#include "Config/WordConfig.h"

#include "Config/KeyValueText.h"
#include "engine/device/log.h"

std::unordered_map<std::string, std::string>& WordConfig::Map() {
  static std::unordered_map<std::string, std::string> map;
  return map;
}

void WordConfig::SetData(std::string_view content) {
  std::unordered_map<std::string, std::string> fresh;
  fresh.reserve(1024);
  ReadKeyValueText(content, 2, "word config key repeat : ", fresh);
  // Parsing fills a separate map first, so no key of the previous content survives the swap. A
  // reference from config() then shows the new words.
  Map() = std::move(fresh);
}

const std::unordered_map<std::string, std::string>& WordConfig::config() { return Map(); }

std::string WordConfig::GetValue(std::string_view key) {
  auto it = Map().find(std::string(key));
  if (it == Map().end()) {
    engine::Log::Error("not find WordConfig ,key=" + std::string(key));
    return "null-" + std::string(key);
  }
  return it->second;
}
