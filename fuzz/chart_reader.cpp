// The chart reader: any text either reads into events or fails with a reason and no events.
#include <cstdlib>

#include "View/Music/JsonRead.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  JsonRead reader;
  bool ok = reader.ParseENJsonToObj(FuzzText(data, size));
  if (!ok && !reader.rhythms.empty()) std::abort();
  if (ok && !reader.error().empty()) std::abort();
  return 0;
}
