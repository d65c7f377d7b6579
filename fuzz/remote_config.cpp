// Remote-configuration values: the answer text looked up for the keys the game reads.
#include "AdditionalFunctions/SdkHelper.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string s = FuzzText(data, size);
  size_t found = 0;
  for (const char* key : {"score_line", "level_skin", "music_list", "guide_version", ""})
    SdkHelper::ParseRemoteStr(
        s, key, [&](const std::string& v) { found += v.size(); }, [&] { ++found; });
  return found == size_t(-1);
}
