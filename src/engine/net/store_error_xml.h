#pragma once
// Reads the error document an S3-compatible store sends with a 4xx/5xx answer:
//   <?xml ...?><Error><Code>NoSuchKey</Code><Message>The specified key does not exist.</Message>...</Error>
// Only the first Code and Message inside Error are read; entities (&amp; &lt; &gt; &quot; &apos;
// and numeric ones) are decoded, control characters (line ends included, raw or as entities) read
// as blanks; anything else (no document, an HTML page) gives empty fields.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StoreErrorDocument {
  std::string code;
  std::string message;
};

StoreErrorDocument ParseStoreErrorXml(std::string_view body);

// One page of a bucket listing (ListObjectsV2): the text of every <Key> inside <Contents>, whether
// more pages follow and the token that asks for the next one.
struct StoreListPage {
  std::vector<std::string> keys;
  bool truncated = false;
  std::string nextToken;
};

StoreListPage ParseStoreListXml(std::string_view body);

}  // namespace engine
