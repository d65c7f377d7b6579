// The settlement of past periods: weekly boards after a week boundary, all-time boards after a
// fourteen-day period boundary, into reward tiers and mails.
//
// A settlement is stored in two steps. Its start resets the week (the past week's values kept in the
// encrypted "rankSettlementJournal" with the reference it settles from) in one group of writes. Its
// loads only gather ranks. Once every load has ended, the mails, the album tier flags and the new
// reference "date_last_settled" are stored in one journaled change and the journal dropped. A check
// that finds a journal (a run cut short by a kill) settles again from it, with the week values it
// kept; nothing of the cut run's mails had been stored, so nothing is granted twice.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Config/PianoAlbumConfig.h"
#include "View/Mail/MailManager.h"
#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/Ranking/RankingManager.h"
#include "View/Ranking/RankingSettlementHelper.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_group.h"
#include "engine/prefs/secure_prefs.h"

using engine::DateTime;
using engine::TimeSpan;
using namespace QuillmereBillboard;

namespace {

// Where the last settlement check stood. It only moves forward: a clock set back neither settles nor
// moves it, so the week it settled is not settled again when the clock comes back.
constexpr const char* kLastSettledKey = "date_last_settled";
constexpr const char* kJournalKey = "rankSettlementJournal";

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

MusicModeInfo* HardOf(int level) {
  auto& list = MusicManager::Instance().MusicList;
  auto it = list.find(level);
  return it == list.end() || !it->second.hardMode ? nullptr : &*it->second.hardMode;
}

void ResetWeek(int level) {
  MusicModeInfo* hard = HardOf(level);
  if (!hard) return;
  hard->SetWeekPoint(0);
  hard->SetWeekStars(0);
  hard->SetWeekFullperfect(0);
}

// A song's weekly hard-mode values.
struct WeekValues {
  int point = 0, stars = 0, fullperfect = 0;
  static WeekValues Of(int level) {
    WeekValues v;
    if (const MusicModeInfo* hard = HardOf(level)) {
      v.point = hard->weekPoint();
      v.stars = hard->weekStars();
      v.fullperfect = hard->weekFullperfect();
    }
    return v;
  }
  void RestoreIfEmpty(int level) const {
    MusicModeInfo* hard = HardOf(level);
    if (!hard || hard->weekPoint() != 0 || hard->weekStars() != 0 || hard->weekFullperfect() != 0) return;
    hard->SetWeekPoint(point);
    hard->SetWeekStars(stars);
    hard->SetWeekFullperfect(fullperfect);
  }
};

// The past week's values a weekly settlement ranks: the songs' and the albums' points.
struct PastWeek {
  std::map<int, WeekValues> songs;
  std::map<int, int> albums;
};

// A settlement cut short: the reference it settles from and the past week's values.
struct Journal {
  DateTime last;
  PastWeek past;

  std::string ToText() const {
    nlohmann::json songs = nlohmann::json::array();
    for (const auto& [level, v] : past.songs) songs.push_back({level, v.point, v.stars, v.fullperfect});
    nlohmann::json albums = nlohmann::json::array();
    for (const auto& [album, points] : past.albums) albums.push_back({album, points});
    return nlohmann::json{{"last", last.ToInvariantString()}, {"songs", songs}, {"albums", albums}}.dump();
  }
  static std::optional<Journal> Read() {
    if (!engine::SecurePrefs::HasKey(kJournalKey)) return std::nullopt;
    const std::string text = engine::SecurePrefs::GetString(kJournalKey);
    try {
      auto j = nlohmann::json::parse(text);
      auto last = DateTime::Parse(j.at("last").get<std::string>());
      if (!last) throw std::runtime_error("no reference date");
      Journal out{*last, {}};
      for (const auto& s : j.at("songs"))
        out.past.songs[s.at(0).get<int>()] = {s.at(1).get<int>(), s.at(2).get<int>(), s.at(3).get<int>()};
      for (const auto& a : j.at("albums")) out.past.albums[a.at(0).get<int>()] = a.at(1).get<int>();
      return out;
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("leaderboard: the journal of a settlement cut short is unreadable, dropped: ") +
                         e.what());
      engine::SecurePrefs::DeleteKey(kJournalKey);
      return std::nullopt;
    }
  }
};

// One album's part of a settlement: the ranks its loads found.
struct AlbumPart {
  int album = 0;
  bool weekly = false;
  std::optional<float> albumRank;
  std::vector<std::pair<int, std::optional<float>>> songs;  // in album order; no rank: its load failed
};

}  // namespace

// A settlement under way: its loads fill the parts; the last one to end stores it.
struct RankingManager::SettlementRun {
  DateTime today;
  std::optional<DateTime> reference;  // the new "date_last_settled", for a run of the check
  PastWeek past;                      // the weekly values taken before the reset
  std::vector<std::shared_ptr<AlbumPart>> parts;
  int pending = 1;  // the walk itself holds one until it has started every load

  void End(RankingManager* m);
  void Commit() const;
};

namespace {

// Starts one album's loads: its album board and its songs' boards. A weekly part reads the week values
// `past` holds; an all-time part the songs' scores.
void StartAlbum(RankingManager* m, const std::shared_ptr<RankingManager::SettlementRun>& run, int album, bool weekly,
                WhichWeek week) {
  const PianoAlbumConfig* config = PianoAlbumConfig::GetConfig(album);
  if (!config) return;
  auto part = std::make_shared<AlbumPart>();
  part->album = album;
  part->weekly = weekly;
  run->parts.push_back(part);
  const PianoRankType type = weekly ? PianoRankType::Week : PianoRankType::Total;
  int albumPoints = config->totalPointsCount();
  if (weekly) {
    auto it = run->past.albums.find(album);
    albumPoints = it == run->past.albums.end() ? 0 : it->second;
  }
  ++run->pending;
  m->DownloadAlbumData(
      album, type, week,
      [part, albumPoints](int, AlbumBillboard& board) {
        part->albumRank = RankingSettlementHelper::GetAlbumRanking(board, albumPoints);
      },
      [m, run] { run->End(m); });
  for (int level : HardSongs(album)) {
    int point = 0;
    if (weekly) {
      auto it = run->past.songs.find(level);
      point = it == run->past.songs.end() ? 0 : it->second.point;
    } else if (const MusicModeInfo* hard = HardOf(level)) {
      point = hard->score();
    }
    const size_t index = part->songs.size();
    part->songs.emplace_back(level, std::nullopt);
    ++run->pending;
    m->DownloadSingleRankingList(
        level, type, week,
        [part, index, point](int, LevelBillboard& board) {
          part->songs[index].second = RankingSettlementHelper::GetLevelRanking(board, point);
        },
        [m, run] { run->End(m); });
  }
}

}  // namespace

void RankingManager::SettlementRun::End(RankingManager* m) {
  if (--pending > 0) return;
  Commit();
  if (m && RankingManager::Instance == m && m->settlementRun.get() == this) m->settlementRun.reset();
}

void RankingManager::SettlementRun::Commit() const {
  MailManager::Journaled([&] {
    for (const auto& part : parts) {
      if (part->albumRank) {
        std::vector<Award> awards;
        const int rankId = std::stoi(std::to_string(part->album) + (part->weekly ? "0001" : "0002"));
        RankingSettlementHelper::GetBillboardAwards(rankId, *part->albumRank, awards);
        if (!awards.empty())
          MailManager::SaveAlbumSettlementMail(part->weekly ? 3 : 4, part->album,
                                               RankingSettlementHelper::RankText(*part->albumRank), awards, today);
      }
      std::vector<Award> awards;
      std::vector<int> levels;
      std::vector<std::string> ranks;
      for (const auto& [level, rank] : part->songs) {
        if (!rank) {
          // A load that failed settles nothing: the past week's values come back, unless the new
          // week has values already.
          if (auto it = past.songs.find(level); part->weekly && it != past.songs.end())
            it->second.RestoreIfEmpty(level);
          continue;
        }
        const std::vector<Award> was = awards;
        const int rankId = std::stoi(std::to_string(part->album) + std::to_string(level) + (part->weekly ? "1" : "2"));
        RankingSettlementHelper::GetBillboardAwards(rankId, *rank, awards);
        // A song counts when its tiers added awards, also awards of ids already in the list.
        if (awards != was) {
          levels.push_back(level);
          ranks.push_back(RankingSettlementHelper::RankText(*rank));
        }
      }
      if (!awards.empty()) MailManager::SaveSingleSettlementMail(part->weekly ? 1 : 2, levels, ranks, awards, today);
    }
    if (reference) {
      engine::PlayerPrefs::SetString(kLastSettledKey, reference->ToInvariantString());
      engine::SecurePrefs::DeleteKey(kJournalKey);
    }
  });
}

namespace {

// The start of a weekly settlement: the albums' weekly start counts and the songs' week values reset,
// the values kept in `past` first when the past week's boards are loaded (`keep`).
void ResetWeekValues(const std::vector<int>& albums, bool keep, PastWeek& past) {
  for (int album : albums) {
    const PianoAlbumConfig* config = PianoAlbumConfig::GetConfig(album);
    if (keep) past.albums[album] = config->totalWeekPointsCount();
    config->SetChallengeWeekTime(0);
    for (int level : HardSongs(album)) {
      if (keep) past.songs[level] = WeekValues::Of(level);
      ResetWeek(level);
    }
  }
}

WhichWeek BoardsWeek(int weeks) {
  return weeks == 1 ? WhichWeek::LastWeek : weeks == 2 ? WhichWeek::WeekBeforeLast : WhichWeek::ThisWeek;
}

}  // namespace

void RankingManager::CheckWeekPoints() {
  if (settlementRun) return;  // the settlement under way answers for this check too
  const DateTime now = StaticUtlis::UtcNow();
  const std::optional<Journal> journal = Journal::Read();
  DateTime last = now;
  if (journal) {
    last = journal->last;
  } else {
    const auto played = DateTime::Parse(engine::PlayerPrefs::GetString("date_last_played", ""));
    const auto settled = DateTime::Parse(engine::PlayerPrefs::GetString(kLastSettledKey, ""));
    if (played) last = *played;
    if (settled && (!played || *settled > *played)) last = *settled;
  }
  const DateTime lastDate = last.Date();
  const DateTime today = now.Date();
  if (today < lastDate) return;  // the clock was set back: nothing settles, the reference stays
  const int weeks = StaticUtlis::DifferenceOfWeeks(today, lastDate);
  const bool loadsWeek = weeks == 1 || weeks == 2;
  // A period is settled from the day after its closing boundary: due when that day lies after
  // lastDate, so a check on the boundary day itself leaves the period to the next day's check.
  const int64_t d = (lastDate - RankingSettlementHelper::StartDate()).ticks / TimeSpan::TicksPerDay;
  const DateTime boundary = lastDate.AddDays(static_cast<double>((14 - d % 14) % 14));
  const bool periodDue = (today - boundary) >= TimeSpan::FromDays(1);

  auto run = std::make_shared<SettlementRun>();
  run->today = today;
  run->reference = std::max(now, last);
  const std::vector<int> albums = WalkedAlbums();
  if (journal) {
    run->past = journal->past;  // the run cut short reset the week already
    engine::Log::Info("leaderboard: a settlement cut short is settled again from its journal");
  } else {
    engine::PrefsGroup group;  // the week's reset and the journal that keeps its values go together
    if ((today - lastDate) >= TimeSpan::FromDays(1) && engine::SecurePrefs::HasKey("HPpurchaseTime"))
      engine::SecurePrefs::SetInt("HPpurchaseTime", 0);
    if (weeks >= 1) ResetWeekValues(albums, loadsWeek, run->past);
    if (periodDue)
      for (int album : albums) PianoAlbumConfig::GetConfig(album)->SetChallengeWeekTime(0);
    if (loadsWeek || periodDue)
      engine::SecurePrefs::SetString(kJournalKey, Journal{last, run->past}.ToText());
    else
      engine::PlayerPrefs::SetString(kLastSettledKey, run->reference->ToInvariantString());
  }
  if (!loadsWeek && !periodDue) {
    if (journal) run->Commit();  // nothing left to load: the reference moves on, the journal goes
    return;
  }
  settlementRun = run;
  if (loadsWeek)
    for (int album : albums) StartAlbum(this, run, album, true, BoardsWeek(weeks));
  if (periodDue)
    for (int album : albums) StartAlbum(this, run, album, false, WhichWeek::ThisWeek);
  run->End(this);
}

void RankingManager::ClearDataPoint(WhichWeek whichWeek) {
  auto run = std::make_shared<SettlementRun>();
  run->today = StaticUtlis::UtcNow().Date();
  const std::vector<int> albums = WalkedAlbums();
  const bool load = whichWeek != WhichWeek::ThisWeek;
  {
    engine::PrefsGroup group;
    ResetWeekValues(albums, load, run->past);
  }
  if (load)
    for (int album : albums) StartAlbum(this, run, album, true, whichWeek);
  run->End(this);
}

void RankingSettlementHelper::CountTotalSettlementAwards() {
  RankingManager* m = RankingManager::Instance;
  if (!m) return;
  auto run = std::make_shared<RankingManager::SettlementRun>();
  run->today = StaticUtlis::UtcNow().Date();
  const std::vector<int> albums = WalkedAlbums();
  {
    engine::PrefsGroup group;
    for (int album : albums) PianoAlbumConfig::GetConfig(album)->SetChallengeWeekTime(0);
  }
  for (int album : albums) StartAlbum(m, run, album, false, WhichWeek::ThisWeek);
  run->End(m);
}
