// Table loading from text: the same text read as every configuration table.
#include "Config/AllConfigs.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string s = FuzzText(data, size);
#define READ(R) (void)R::Asset::FromJson(s, R::kName);
  QUILL_FOR_EACH_CONFIG(READ)
#undef READ
  return 0;
}
