// The mailbox file with leaderboard mails: every mail that reads fills its body and its rank lines;
// a rank is a place, a share or the no-rank mark, and there is one line per level.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "Config/NumParse.h"
#include "View/Mail/MailDetailView.h"
#include "View/Mail/MailJson.h"
#include "fuzz_common.h"

namespace {

// Without the word table a word reads as "null-<key>".
void CheckRank(const std::string& rank) {
  const std::string text = MailDetailView::RankText(rank);
  if (text == MailDetailView::kNoRank) return;
  const std::string place = "null-ChartRankNum_", share = "null-ChartRankNum_31 ";
  if (text.rfind(share, 0) == 0 && text.back() == '%') {
    auto v = NumParse::TryDouble(text.substr(share.size(), text.size() - share.size() - 1));
    if (!v || !(*v > 0 && *v < 100)) std::abort();
    return;
  }
  if (text.rfind(place, 0) != 0) std::abort();
  auto n = NumParse::TryInt(text.substr(place.size()));
  if (!n || *n < 1 || *n > MailDetailView::kLastPlace) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzQuietLog();
  auto mails = MailsFromJson(FuzzText(data, size));
  if (!mails) return 0;
  const std::string body = "【换行】【名次信息】【章节数】【2024-01-01】【剩余天数】【变色开始】【变色结束】";
  for (const Mail& m : *mails) {
    (void)MailDetailView::FillBody(body, m);
    if (m.ranking)
      for (const std::string& rank : *m.ranking) CheckRank(rank);
    const std::string lines = MailDetailView::RankLines(m);
    const size_t levels = m.levelId ? m.levelId->size() : 0;
    if (static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')) != levels) std::abort();
  }
  return 0;
}
