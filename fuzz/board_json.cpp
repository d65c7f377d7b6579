// The leaderboard's board reader: any text gives a board (rows with records) or a runtime error,
// and a board read back from its own JSON text is the same board.
#include <cstdlib>
#include <stdexcept>

#include "View/Ranking/QuillmereBillboard.h"
#include "fuzz_common.h"

using namespace QuillmereBillboard;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  const std::string text = FuzzText(data, size);
  try {
    LevelBillboard level = ReadLevelBillboard(text);
    for (const auto& row : level.Billboard)
      if (!row.userInfo || !row.SongInfo) std::abort();
    if (ToJson(ReadLevelBillboard(ToJson(level))) != ToJson(level)) std::abort();
  } catch (const std::runtime_error&) {
  }
  try {
    AlbumBillboard album = ReadAlbumBillboard(text);
    if (ToJson(ReadAlbumBillboard(ToJson(album))) != ToJson(album)) std::abort();
  } catch (const std::runtime_error&) {
  }
  try {
    ReadLevelRows(text);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
