// The daytime reply: any text gives a valid UTC date and time or nothing.
#include <cstdlib>

#include "AdditionalFunctions/StaticUtlis.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  auto t = StaticUtlis::ParseDaytimeReply(FuzzText(data, size));
  if (t && (t->Month() < 1 || t->Month() > 12 || t->Hour() > 23)) std::abort();
  return 0;
}
