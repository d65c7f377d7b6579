// The settlement of past periods: weekly boards after a week boundary, all-time boards after a
// fourteen-day period boundary, into reward tiers and mails.
#include <memory>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/PianoAlbumConfig.h"
#include "View/Mail/MailManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "View/Ranking/RankingSettlementHelper.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

using engine::DateTime;
using engine::TimeSpan;
using namespace QuillmereBillboard;

namespace {

// When the last settlement check ran. "date_last_played" only moves on a pause or quit, so without
// this every check until then (each hard-mode result) would settle the same period again.
constexpr const char* kLastSettledKey = "date_last_settled";

int CurrentChapter() {
  return MainTask::inst ? MainTask::inst->chapter : engine::SecurePrefs::GetInt("taskChapter", 101);
}

// The albums a settlement walks: 101 upward while the album table holds the id and the current
// chapter has reached it.
std::vector<int> WalkedAlbums() {
  std::vector<int> out;
  const int chapter = CurrentChapter();
  for (int a = 101; a <= chapter && PianoAlbumConfig::GetConfig(a); ++a) out.push_back(a);
  return out;
}

// The songs of an album with an unlocked hard mode, in album order.
std::vector<int> HardSongs(int album) {
  std::vector<int> out;
  MusicManager& catalogue = MusicManager::Instance();
  auto list = catalogue.infoList.find(album);
  if (list == catalogue.infoList.end()) return out;
  for (int level : list->second) {
    auto it = catalogue.MusicList.find(level);
    if (it == catalogue.MusicList.end() || !it->second.hardMode || !it->second.hardMode->unlock()) continue;
    out.push_back(level);
  }
  return out;
}

void ResetWeek(int level) {
  auto& list = MusicManager::Instance().MusicList;
  auto it = list.find(level);
  if (it == list.end() || !it->second.hardMode) return;
  MusicModeInfo& hard = *it->second.hardMode;
  hard.SetWeekPoint(0);
  hard.SetWeekStars(0);
  hard.SetWeekFullperfect(0);
}

// A song's weekly hard-mode values.
struct WeekValues {
  int point = 0, stars = 0, fullperfect = 0;
  static WeekValues Of(int level) {
    WeekValues v;
    auto& list = MusicManager::Instance().MusicList;
    auto it = list.find(level);
    if (it == list.end() || !it->second.hardMode) return v;
    const MusicModeInfo& hard = *it->second.hardMode;
    v.point = hard.weekPoint();
    v.stars = hard.weekStars();
    v.fullperfect = hard.weekFullperfect();
    return v;
  }
  void RestoreIfEmpty(int level) const {
    auto& list = MusicManager::Instance().MusicList;
    auto it = list.find(level);
    if (it == list.end() || !it->second.hardMode) return;
    MusicModeInfo& hard = *it->second.hardMode;
    if (hard.weekPoint() != 0 || hard.weekStars() != 0 || hard.weekFullperfect() != 0) return;
    hard.SetWeekPoint(point);
    hard.SetWeekStars(stars);
    hard.SetWeekFullperfect(fullperfect);
  }
};

int HardValue(int level, bool week) {
  auto& list = MusicManager::Instance().MusicList;
  auto it = list.find(level);
  if (it == list.end() || !it->second.hardMode) return 0;
  return week ? it->second.hardMode->weekPoint() : it->second.hardMode->score();
}

// One album's song mail: gathered by the song loads, posted once the last of them has ended.
struct SongMail {
  int mailId = 0;
  std::vector<Award> awards;
  std::vector<int> levels;
  std::vector<std::string> ranks;
  int pending = 1;  // the walk itself holds one until it has started every load
  void End() {
    if (--pending > 0) return;
    if (!awards.empty())
      MailManager::SaveSingleSettlementMail(mailId, levels, ranks, awards, StaticUtlis::UtcNow().Date());
  }
};

// Settles one album: its album board (with the points taken before any reset) and its songs' boards.
void SettleAlbum(int album, PianoRankType type, WhichWeek week, bool download) {
  RankingManager* m = RankingManager::Instance;
  const PianoAlbumConfig* config = PianoAlbumConfig::GetConfig(album);
  if (!m || !config) return;
  const bool weekly = type == PianoRankType::Week;
  const int albumPoints = weekly ? config->totalWeekPointsCount() : config->totalPointsCount();
  if (download) {
    m->DownloadAlbumData(album, type, week, [albumPoints, weekly](int id, AlbumBillboard& board) {
      const float rank = RankingSettlementHelper::GetAlbumRanking(board, albumPoints);
      // The board's first-reach flags and the mail that pays them are stored together.
      MailManager::Journaled([&] {
        std::vector<Award> awards;
        RankingSettlementHelper::GetBillboardAwards(std::stoi(std::to_string(id) + (weekly ? "0001" : "0002")), rank,
                                                    awards);
        if (!awards.empty())
          MailManager::SaveAlbumSettlementMail(weekly ? 3 : 4, id, RankingSettlementHelper::RankText(rank), awards,
                                               StaticUtlis::UtcNow().Date());
      });
    });
  }
  PianoAlbumConfig::GetConfig(album)->SetChallengeWeekTime(0);
  auto mail = std::make_shared<SongMail>();
  mail->mailId = weekly ? 1 : 2;
  for (int level : HardSongs(album)) {
    if (!download) {
      ResetWeek(level);
      continue;
    }
    ++mail->pending;
    const int point = HardValue(level, weekly);
    // The past week's values are taken now and the week starts afresh at once, so a result of the
    // new week that comes in before the board does is not wiped by the settlement.
    auto past = std::make_shared<WeekValues>(WeekValues::Of(level));
    auto settled = std::make_shared<bool>(false);
    if (weekly) ResetWeek(level);
    m->DownloadSingleRankingList(
        level, type, week,
        [mail, album, point, weekly, settled](int levelId, LevelBillboard& board) {
          *settled = true;
          const float rank = RankingSettlementHelper::GetLevelRanking(board, point);
          const std::vector<Award> was = mail->awards;
          const int rankId = std::stoi(std::to_string(album) + std::to_string(levelId) + (weekly ? "1" : "2"));
          RankingSettlementHelper::GetBillboardAwards(rankId, rank, mail->awards);
          // A song counts when its tiers added awards, also awards of ids already in the list.
          if (mail->awards != was) {
            mail->levels.push_back(levelId);
            mail->ranks.push_back(RankingSettlementHelper::RankText(rank));
          }
        },
        [mail, past, settled, level, weekly] {
          // A load that failed settles nothing: the past week's values come back, unless the new
          // week has values already.
          if (weekly && !*settled) past->RestoreIfEmpty(level);
          mail->End();
        });
  }
  mail->End();
}

}  // namespace

void RankingManager::CheckWeekPoints() {
  const DateTime now = StaticUtlis::UtcNow();
  const auto played = DateTime::Parse(engine::PlayerPrefs::GetString("date_last_played", ""));
  const auto settled = DateTime::Parse(engine::PlayerPrefs::GetString(kLastSettledKey, ""));
  DateTime last = now;
  if (played) last = *played;
  if (settled && (!played || *settled > *played)) last = *settled;
  engine::PlayerPrefs::SetString(kLastSettledKey, now.ToInvariantString());
  const DateTime lastDate = last.Date();
  const DateTime today = now.Date();
  const int weeks = StaticUtlis::DifferenceOfWeeks(today, lastDate);
  if ((today - lastDate) >= TimeSpan::FromDays(1) && engine::SecurePrefs::HasKey("HPpurchaseTime"))
    engine::SecurePrefs::SetInt("HPpurchaseTime", 0);
  if (weeks >= 1)
    ClearDataPoint(weeks == 1 ? WhichWeek::LastWeek : weeks == 2 ? WhichWeek::WeekBeforeLast : WhichWeek::ThisWeek);
  const int64_t d = (lastDate - RankingSettlementHelper::StartDate()).ticks / TimeSpan::TicksPerDay;
  const DateTime next = lastDate.AddDays(static_cast<double>(14 - d % 14));
  if ((today - next) >= TimeSpan::FromDays(1)) RankingSettlementHelper::CountTotalSettlementAwards();
}

void RankingManager::ClearDataPoint(WhichWeek whichWeek) {
  for (int album : WalkedAlbums()) SettleAlbum(album, PianoRankType::Week, whichWeek, whichWeek != WhichWeek::ThisWeek);
}

void RankingSettlementHelper::CountTotalSettlementAwards() {
  for (int album : WalkedAlbums()) SettleAlbum(album, PianoRankType::Total, WhichWeek::ThisWeek, true);
}
