// The constant and word tables: their key-value text and the constant getters over what it gave.
#include "Config/ConstConfig.h"
#include "Config/KeyValueText.h"
#include "Config/WordConfig.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string s = FuzzText(data, size);
  std::unordered_map<std::string, std::string> into;
  ReadKeyValueText(s, size % 5, "repeat key ", into);
  ConstConfig::SetData(s);
  for (const auto& [key, value] : ConstConfig::config()) {
    ConstConfig::GetInt(key);
    ConstConfig::GetFloat(key);
    ConstConfig::GetIntArray(key);
    ConstConfig::GetStringArray(key);
    ConstConfig::GetStringArray2(key);
  }
  WordConfig::SetData(s);
  for (const auto& [key, value] : WordConfig::config()) WordConfig::GetValue(key);
  return 0;
}
