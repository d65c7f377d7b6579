/*
 * Fetches, caches and holds the leaderboards. A download method loads a fresh cached file at once,
 * or asks the cloud store and loads when it answers. Loading parses the file into one board member
 * and runs the success callback; for ThisWeek it then adds the rivals, places the player and cuts
 * the board, in that order. The row getters read the same members, so they show the board loaded
 * last. An exception during a load becomes an error line, and the ended callback still runs.
 */
#include "View/Ranking/RankingManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "AdditionalFunctions/StaticUtlis.h"
#include "Base/MyCloudTool.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Ranking/RankingBoards.h"
#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/loop/engine_owned.h"
#include "engine/net/gzip.h"
#include "engine/net/web.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"

using namespace QuillmereBillboard;

// Handed to EngineOwned in Init. A store answer can arrive when there is no manager, so deferred
// loads test this for null.
RankingManager* RankingManager::Instance = nullptr;

namespace {

// The trailing slash is needed, as callers append the file name directly. The list name has to be
// one that FetchedKey looks for, or the key would contain the whole device path.
std::string BoardFolder(const char* list, const std::string& id, PianoRankType type, WhichWeek week) {
  return engine::Device::persistentDataPath() + "/" + list + "/" + id + "/" + RankTypeName(type) + "/" +
         WhichWeekName(week) + "/";
}

// The cached board's JSON text; nothing when there is no file.
std::optional<std::string> ReadBoardFile(const std::string& path) {
  // The error_code overload keeps a failed check from throwing, so it counts as no file. A file
  // that is there but cannot be read or unpacked throws instead, and TryLoad logs it.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  std::string why;
  auto plain = engine::Gunzip(bytes, engine::Web::Settings().maxInflatedBytes, &why);
  if (!plain) throw std::runtime_error(path + " is not gzip data: " + why);
  return std::string(plain->begin(), plain->end());
}

// When each cached board was fetched (shared clock, invariant text), in the plain store.
std::string FetchedKey(const std::string& path) {
  // Cuts the path down to the part from the list name on: a path with /albumRankingList/101/ in it
  // gives a key starting board_fetched_albumRankingList/101/. That way the key does not depend on
  // where the data folder lies.
  for (const char* list : {"/singleRankingList/", "/albumRankingList/"})
    if (size_t at = path.rfind(list); at != std::string::npos) return "board_fetched_" + path.substr(at + 1);
  return "board_fetched_" + path;
}

// Runs a board's load; a load that throws is an error line.
void TryLoad(const std::function<void()>& load) {
  // Caught here so that the caller's ended callback runs after a failed load too.
  try {
    load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("leaderboard board not loaded: ") + e.what());
  }
}

// Runs within the caller's own call, so with a fresh copy a successful load has called both
// success and ended before the download method returns.
void LoadNow(const std::function<void()>& load, const std::function<void()>& ended) {
  TryLoad(load);
  if (ended) ended();
}

}  // namespace

void RankingManager::NoteBoardFetched(const std::string& path) {
  // The text must stay readable to DateTime::Parse, which CachedBoardFresh uses; an unreadable
  // time counts as unknown age and causes a new fetch.
  engine::PlayerPrefs::SetString(FetchedKey(path), StaticUtlis::UtcNow().ToInvariantString());
}

bool RankingManager::CachedBoardFresh(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return false;
  const engine::DateTime now = StaticUtlis::UtcNow();
  auto fetched = engine::DateTime::Parse(engine::PlayerPrefs::GetString(FetchedKey(path), ""));
  if (!fetched) return false;  // of unknown age: fetched again, kept should the store have none
  // A copy from another week names another week's board (or an older state of all time): dropped.
  if (!StaticUtlis::InSameWeek(fetched->Date(), now.Date()) || *fetched > now) {
    // A fetch time later than now, as after the clock was set back, ends here too. File and time
    // are removed together, so a load after an unsuccessful download finds no file and gives an
    // empty board.
    std::filesystem::remove(path, ec);
    engine::PlayerPrefs::DeleteKey(FetchedKey(path));
    return false;
  }
  // This week's copy is kept for an hour; when the store then has no newer one it serves again.
  return now - *fetched < engine::TimeSpan::FromSeconds(kBoardRefreshSeconds);
}

namespace {

// Awaits the store's answer, then loads; a transfer that failed on our side ends the routine with
// an error line, and so does a load that throws. A fetched board's time is kept with it.
template <class Load>
void FetchThenLoad(engine::Task<engine::StoreResult> transfer, std::string path, Load load,
                   std::function<void()> ended) {
  transfer.ContinueWith(
      [path = std::move(path), load = std::move(load), ended = std::move(ended)](const engine::StoreResult& r) {
        if (r.ok()) RankingManager::NoteBoardFetched(path);
        // A ClientError skips the load and leaves the board in memory as it was. Other failed
        // outcomes still load, which serves an older cached copy, or an empty board when there is
        // none.
        if (r.outcome == engine::StoreOutcome::ClientError) {
          engine::Log::Error("leaderboard download failed: " + r.Describe());
        } else if (RankingManager::Instance) {
          TryLoad(load);
        }
        if (ended) ended();
      });
}

}  // namespace

void RankingManager::Init() {
  MyCloudTool::Instance().Init();
  RankingManager& m = engine::EngineOwned<RankingManager, &RankingManager::Instance>::Make();
  const int album = engine::SecurePrefs::GetInt("taskChapter", 101);
  m.AlbumTotalBillboardDatas = AlbumBillboard(std::vector<AlbumBillboardData>{});
  m.AlbumWeekBillboardDatas = AlbumBillboard(std::vector<AlbumBillboardData>{});
  m.RankType = static_cast<int>(PianoRankType::Week);
  // These can load at once from a fresh cache, so the empty boards and the period are set before
  // them.
  m.DownloadAlbumData(album, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  m.DownloadAlbumData(album, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
  if (PianoGameManager* play = PianoGameManager::Instance) {
    const int level = play->NowSongLevelId();
    const auto& list = MusicManager::Instance().MusicList;
    // Song boards rank the hard-mode record, so they are fetched here for a song whose hard mode
    // exists and is unlocked.
    if (auto it = list.find(level); it != list.end() && it->second.hardMode && it->second.hardMode->unlock()) {
      m.DownloadSingleRankingList(level, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
      m.DownloadSingleRankingList(level, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
    }
  }
  if (Instance) Instance->CheckWeekPoints();
}

void RankingManager::DownloadThisWeekData(int levelID) {
  // Integer division turns the level number into its album: 305 / 100 + 100 = 103.
  const int album = levelID / 100 + 100;
  DownloadAlbumData(album, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  DownloadAlbumData(album, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
  DownloadSingleRankingList(levelID, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  DownloadSingleRankingList(levelID, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
}

namespace {

// A board kept in `folder`: read from its cached copy while that is fresh, else fetched first from the
// store's "<kind>/<id>/billboard" of the period; `load` reads it.
void DownloadBoard(const char* kind, const std::string& id, PianoRankType type, WhichWeek which_week,
                   const std::string& folder, std::function<void()> load, std::function<void()> ended) {
  const std::string file = "billboard";
  if (RankingManager::CachedBoardFresh(folder + file)) {
    LoadNow(load, ended);
    return;
  }
  const std::string key = std::string(kind) + "/" + id + "/billboard";
  MyCloudTool& tool = MyCloudTool::Instance();
  // The all-time board belongs to no week, so DownLoadTotal is given none. Folder and file
  // together must give the path CachedBoardFresh checked, as the fetch time is filed under it.
  FetchThenLoad(type == PianoRankType::Total ? tool.DownLoadTotal(key, folder, file)
                                             : tool.DownLoad(WhichWeekName(which_week), key, folder, file),
                folder + file, std::move(load), std::move(ended));
}

}  // namespace

void RankingManager::DownloadAlbumData(int id, PianoRankType type, WhichWeek which_week, AlbumLoaded success,
                                       std::function<void()> ended) {
  const std::string idText = std::to_string(id);
  const std::string folder = BoardFolder("albumRankingList", idText, type, which_week);
  DownloadBoard(
      "Album", idText, type, which_week, folder,
      [idText, folder, type, which_week, success] {
        // The load may run after this call has returned, so its arguments are captured by value
        // and the manager is looked up again through Instance instead of capturing this.
        if (RankingManager* m = Instance) m->LoadAlbumData(idText, "billboard", folder, type, which_week, success);
      },
      std::move(ended));
}

void RankingManager::DownloadSingleRankingList(int level_id, PianoRankType type, WhichWeek which_week,
                                               LevelLoaded success, std::function<void()> ended) {
  const std::string idText = std::to_string(level_id);
  const std::string folder = BoardFolder("singleRankingList", idText, type, which_week);
  DownloadBoard(
      "Level", idText, type, which_week, folder,
      [level_id, folder, type, which_week, success] {
        if (RankingManager* m = Instance) m->LoadLevelData(level_id, "billboard", folder, type, which_week, success);
      },
      std::move(ended));
}

namespace {

// The board a loaded copy goes to: this week's or the all-time board, or one of the past weeks'.
template <class Board>
Board* BoardFor(PianoRankType type, WhichWeek which_week, Board& week, Board& total, Board& lastWeek,
                Board& weekBeforeLast) {
  // The past weeks have one board per week and ignore the type, so a Total request for LastWeek
  // also lands in last week's board.
  switch (which_week) {
    case WhichWeek::ThisWeek:
      return type == PianoRankType::Week ? &week : &total;
    case WhichWeek::LastWeek:
      return &lastWeek;
    case WhichWeek::WeekBeforeLast:
      return &weekBeforeLast;
  }
  // Reached for a value outside the enum; the loaders then return without storing anything.
  return nullptr;
}

}  // namespace

void RankingManager::LoadAlbumData(const std::string& id, const std::string& fileName,
                                   const std::string& pointSavedPath, PianoRankType type, WhichWeek which_week,
                                   const AlbumLoaded& success) {
  auto text = ReadBoardFile(pointSavedPath + fileName);
  // The text is parsed into a local first: if the parse throws, the board already held stays as it
  // was. No file gives an empty board.
  AlbumBillboard board = text ? ReadAlbumBillboard(*text) : AlbumBillboard();
  AlbumBillboard* target = BoardFor(type, which_week, AlbumWeekBillboardDatas, AlbumTotalBillboardDatas,
                                    AlbumWeekBoardDatasByLastWeek, AlbumWeekBoardDatasByWeekBeforeLast);
  if (!target) return;
  *target = std::move(board);
  const int albumId = std::atoi(id.c_str());
  // The callback sees the board as it was in the file, without the rivals added below. It gets a
  // reference to the member, which the next steps and later loads go on changing.
  if (success) success(albumId, *target);
  if (which_week != WhichWeek::ThisWeek) return;
  // Adding the rivals sorts the board, and PlacePlayer relies on that order to find the player's
  // index, so they come first. The cut comes last because the player's row may push another past
  // kBoardRows. An index found beyond the cut is kept, though no row stands there any more.
  AddAlbumRivals(albumId, type);
  PlaceSelfOnAlbumBoard(id, type);
  RankingBoards::Cut(AlbumBoard(type).Billboard, kBoardRows);
}

void RankingManager::LoadLevelData(int levelID, const std::string& fileName, const std::string& pointSavedPath,
                                   PianoRankType type, WhichWeek which_week, const LevelLoaded& success) {
  auto text = ReadBoardFile(pointSavedPath + fileName);
  LevelBillboard board = text ? ReadLevelBillboard(*text) : LevelBillboard();
  LevelBillboard* target = BoardFor(type, which_week, levelWeekBillboardData, levelTotalBillboardData,
                                    levelWeekBoardDataByLastWeek, levelWeekBoardDataByWeekBeforeLast);
  if (!target) return;
  *target = std::move(board);
  if (success) success(levelID, *target);
  if (which_week != WhichWeek::ThisWeek) return;
  // The order matters as in LoadAlbumData: sort with the rivals, place the player, then cut.
  AddLevelRivals(levelID, type);
  PlaceSelfOnLevelBoard(levelID, type);
  RankingBoards::Cut(LevelBoard(type).Billboard, kBoardRows);
}

// ---- rivals ----

RankingManager::LevelBillboard& RankingManager::LevelBoard(PianoRankType type) {
  return type == PianoRankType::Week ? levelWeekBillboardData : levelTotalBillboardData;
}
RankingManager::AlbumBillboard& RankingManager::AlbumBoard(PianoRankType type) {
  return type == PianoRankType::Week ? AlbumWeekBillboardDatas : AlbumTotalBillboardDatas;
}

// Appends to the board, so it must run on one without its rivals, such as the one LoadLevelData
// has just stored; a second run would add them twice. The key is one that CreateLevelRobots reads
// later, which is how a rival keeps its points from load to load.
void RankingManager::AddLevelRivals(int levelID, PianoRankType type) {
  RankingBoards::AddRivals(LevelBoard(type).Billboard, CreateLevelRobots(levelID),
                           std::string(RobotLevelDataKey) + RankTypeName(type) + std::to_string(levelID));
}
void RankingManager::AddAlbumRivals(int albumID, PianoRankType type) {
  RankingBoards::AddRivals(AlbumBoard(type).Billboard, CreateAlbumRobots(albumID),
                           std::string(RobotAlbumDataKey) + RankTypeName(type) + std::to_string(albumID));
}
void RankingManager::CreateRobotsLevelWeekData(int levelID) { AddLevelRivals(levelID, PianoRankType::Week); }
void RankingManager::CreateRobotsLevelTotalData(int levelID) { AddLevelRivals(levelID, PianoRankType::Total); }
void RankingManager::CreateRobotsAlbumWeekData(int albumID) { AddAlbumRivals(albumID, PianoRankType::Week); }
void RankingManager::CreateRobotsAlbumTotalData(int albumID) { AddAlbumRivals(albumID, PianoRankType::Total); }

std::vector<LevelBillboardData> RankingManager::CreateLevelRobots(int levelID) {
  const std::string id = std::to_string(levelID);
  // The saved week list is searched before the total one for either period. If the week board
  // loads first with nothing saved, its drawn records are stored and the total board then reuses
  // them, giving a rival the same points on both. The period words must match what RankTypeName
  // puts into the saving key.
  return RankingBoards::MakeRivals<LevelBillboardData>(std::string(RobotLevelDataKey) + "Week" + id,
                                                       std::string(RobotLevelDataKey) + "Total" + id, random_);
}

std::vector<AlbumBillboardData> RankingManager::CreateAlbumRobots(int albumID) {
  const std::string id = std::to_string(albumID);
  return RankingBoards::MakeRivals<AlbumBillboardData>(std::string(RobotAlbumDataKey) + "Week" + id,
                                                       std::string(RobotAlbumDataKey) + "Total" + id, random_);
}

// ---- the player ----

void RankingManager::RefreshSelfInfo() {
  // The object is made once and then overwritten, because board rows share it: a changed name or
  // avatar shows in rows already placed.
  if (!selfUserInfo) selfUserInfo = std::make_shared<UserInfo>();
  *selfUserInfo = RankingBoards::PlayerIdentity();
}

const std::shared_ptr<RankingManager::UserInfo>& RankingManager::SelfUserInfo() {
  if (!selfUserInfo) RefreshSelfInfo();
  return selfUserInfo;
}

namespace {
// The player's record for a board, copied into the shared object the board row holds; null when the
// player has none.
template <class Info>
std::shared_ptr<Info> KeepRecord(std::shared_ptr<Info>& slot, const std::optional<Info>& record) {
  if (!record) return nullptr;
  // The same object is reused, so a row placed earlier with it shows the new values as well.
  if (!slot) slot = std::make_shared<Info>();
  *slot = *record;
  return slot;
}
}  // namespace

// There is one slot per period, not per song: a call for another level with a record overwrites
// the one taken before.
std::shared_ptr<RankingManager::LevelInfo> RankingManager::RefreshSelfLevelInfo(int level_id, PianoRankType type) {
  return KeepRecord(type == PianoRankType::Week ? selfLevelWeekData : selfLevelTotalData,
                    RankingBoards::HardRecord(level_id, type));
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::RefreshSelfAlbumInfo(const std::string& album_id,
                                                                                PianoRankType type) {
  return KeepRecord(type == PianoRankType::Week ? selfAlbumWeekData : selfAlbumTotalData,
                    RankingBoards::AlbumRecord(album_id, type));
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::RefreshSelfWeekLevelInfo(int level_id) {
  return RefreshSelfLevelInfo(level_id, PianoRankType::Week);
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::RefreshSelfTotalLevelInfo(int level_id) {
  return RefreshSelfLevelInfo(level_id, PianoRankType::Total);
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::RefreshSelfWeekAlbumInfo(const std::string& album_id) {
  return RefreshSelfAlbumInfo(album_id, PianoRankType::Week);
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::RefreshSelfTotalAlbumInfo(const std::string& album_id) {
  return RefreshSelfAlbumInfo(album_id, PianoRankType::Total);
}

std::pair<int, std::shared_ptr<RankingManager::LevelInfo>> RankingManager::PlaceSelfOnLevelBoard(int levelID,
                                                                                                 PianoRankType type) {
  const bool week = type == PianoRankType::Week;
  // PlacePlayer uses the UserID in selfUserInfo to remove the player's old row, so the identity
  // has to be there first.
  RefreshSelfInfo();
  auto own = RefreshSelfLevelInfo(levelID, type);
  int& index = week ? selfLevelWeekDataIndex : selfLevelTotalDataIndex;
  // Equal points rank behind: with rows of 900, 700, 700 and 500 and 700 of the player's own, the
  // index is 3. A player without a record or without points gets -1 and no row.
  index = RankingBoards::PlacePlayer(LevelBoard(type).Billboard, selfUserInfo, own);
  return {index, week ? selfLevelWeekData : selfLevelTotalData};
}
std::pair<int, std::shared_ptr<RankingManager::AlbumInfo>> RankingManager::PlaceSelfOnAlbumBoard(
    const std::string& albumID, PianoRankType type) {
  const bool week = type == PianoRankType::Week;
  RefreshSelfInfo();
  auto own = RefreshSelfAlbumInfo(albumID, type);
  // Week and total keep separate indexes, so placing the player on one board leaves the other's
  // index alone.
  int& index = week ? selfAlbumWeekDataIndex : selfAlbumTotalDataIndex;
  index = RankingBoards::PlacePlayer(AlbumBoard(type).Billboard, selfUserInfo, own);
  return {index, week ? selfAlbumWeekData : selfAlbumTotalData};
}
void RankingManager::InitRankInfoToLevelWeekList(int levelID) { PlaceSelfOnLevelBoard(levelID, PianoRankType::Week); }
void RankingManager::InitRankInfoToLevelTotalList(int levelID) { PlaceSelfOnLevelBoard(levelID, PianoRankType::Total); }
void RankingManager::InitRankInfoToAlbumWeekList(const std::string& albumID) {
  PlaceSelfOnAlbumBoard(albumID, PianoRankType::Week);
}
void RankingManager::InitRankInfoToAlbumTotalList(const std::string& albumID) {
  PlaceSelfOnAlbumBoard(albumID, PianoRankType::Total);
}

void RankingManager::DeleteLevelWeekMore30() { RankingBoards::Cut(levelWeekBillboardData.Billboard, kBoardRows); }
void RankingManager::DeleteLevelTotalMore30() { RankingBoards::Cut(levelTotalBillboardData.Billboard, kBoardRows); }
void RankingManager::DeleteAlbumWeekMore30() { RankingBoards::Cut(AlbumWeekBillboardDatas.Billboard, kBoardRows); }
void RankingManager::DeleteAlbumTotalMore30() { RankingBoards::Cut(AlbumTotalBillboardDatas.Billboard, kBoardRows); }

void RankingManager::CreateEmptyData(const std::string& whichWeek, const std::string& key) {
  // The search is case-sensitive: the key must contain "level" in lower case. With "week" in it
  // too, LastWeek empties last week's board; without "week", ThisWeek empties the all-time board.
  if (key.find("level") == std::string::npos) return;
  const bool week = key.find("week") != std::string::npos;
  if (whichWeek == "LastWeek" || whichWeek == "WeekBeforeLast") {
    if (!week) return;
    (whichWeek == "LastWeek" ? levelWeekBoardDataByLastWeek : levelWeekBoardDataByWeekBeforeLast) = LevelBillboard();
  } else if (whichWeek == "ThisWeek") {
    (week ? levelWeekBillboardData : levelTotalBillboardData) = LevelBillboard();
  }
}

// ---- rows ----

namespace {
template <class Rows>
auto RowAt(const Rows& rows, int sort) -> const typename Rows::value_type* {
  // The index -1 of a player without a row, or one past the end, gives null here. The pointer goes
  // into the vector, so it must be used before the board changes.
  return sort >= 0 && sort < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(sort)] : nullptr;
}
template <class Board>
std::shared_ptr<QuillmereBillboard::UserInfo> UserAt(const Board& board, int sort) {
  auto* r = RowAt(board.Billboard, sort);
  return r ? r->userInfo : nullptr;
}
}  // namespace

std::shared_ptr<RankingManager::UserInfo> RankingManager::GetTotalSingleRankUserInfo(int sort) {
  return UserAt(levelTotalBillboardData, sort);
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::GetTotalSingleRankLevelInfo(int sort) {
  auto* r = RowAt(levelTotalBillboardData.Billboard, sort);
  return r ? r->SongInfo : nullptr;
}
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetWeekSingleRankUserInfo(int sort) {
  return UserAt(levelWeekBillboardData, sort);
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::GetWeekSingleRankLevelInfo(int sort) {
  auto* r = RowAt(levelWeekBillboardData.Billboard, sort);
  return r ? r->SongInfo : nullptr;
}
// The rows come from the album board loaded last; the id does not select one.
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetAlbumTotalRankUserInfo(const std::string&, int sort) {
  return UserAt(AlbumTotalBillboardDatas, sort);
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::GetAlbumTotalRankAlbumInfo(const std::string&, int sort) {
  auto* r = RowAt(AlbumTotalBillboardDatas.Billboard, sort);
  return r ? r->albumInfo : nullptr;
}
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetAlbumWeekRankUserInfo(const std::string&, int sort) {
  return UserAt(AlbumWeekBillboardDatas, sort);
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::GetAlbumWeekRankAlbumInfo(const std::string&, int sort) {
  auto* r = RowAt(AlbumWeekBillboardDatas.Billboard, sort);
  return r ? r->albumInfo : nullptr;
}

// ---- text gradients ----

namespace {

// {"topLeft": "#RRGGBB", "topRight": ..., "bottomLeft": ..., "bottomRight": ...}; white where unreadable.
ColorGradient ReadGradient(const std::string& path) {
  ColorGradient g = kWhiteGradient;
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("colour gradient not found: " + path);
    return g;
  }
  // With exceptions turned off, malformed text gives a discarded value that is no object, so the
  // four corners stay white.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  auto colour = [&](const char* key, engine::Color& out) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return;
    const std::string hex = j[key].get<std::string>();
    // "#FFC93C" has the 7 characters wanted. In "#12345G" strtoul stops at the G, so end is not at
    // the terminator and that corner stays white while the others are still read.
    if (hex.size() != 7 || hex[0] != '#') return;
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str() + 1, &end, 16);
    if (*end == '\0') out = engine::Color::Hex(static_cast<uint32_t>(v));
  };
  colour("topLeft", g.topLeft);
  colour("topRight", g.topRight);
  colour("bottomLeft", g.bottomLeft);
  colour("bottomRight", g.bottomRight);
  return g;
}

}  // namespace

const ColorGradient& RankingManager::ComboMaster() {
  // Read once and kept. A failed read is kept as white too, so its error line appears once and the
  // file is not tried again.
  if (!comboMaster) comboMaster = ReadGradient("ColorGradient/ComboMaster");
  return *comboMaster;
}

const ColorGradient& RankingManager::PerfectMaster() {
  if (!perfectMaster) perfectMaster = ReadGradient("ColorGradient/PerfectMaster");
  return *perfectMaster;
}
