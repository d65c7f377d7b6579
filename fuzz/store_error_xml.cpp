// The object store's XML readers: any body gives an error code and message (bounded, one line) and
// a listing page of keys no longer than a key may be.
#include "engine/net/store_error_xml.h"

#include <cstdlib>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string body = FuzzText(data, size);
  engine::StoreErrorDocument doc = engine::ParseStoreErrorXml(body);
  if (doc.code.size() > 512 || doc.message.size() > 512) std::abort();
  for (char c : doc.code + doc.message)
    if (c == '\n' || c == '\r') std::abort();
  engine::StoreListPage page = engine::ParseStoreListXml(body);
  for (const std::string& key : page.keys)
    if (key.empty() || key.size() > 1024) std::abort();
  if (page.nextToken.size() > 4096) std::abort();
  return 0;
}
