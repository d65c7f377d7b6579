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

RankingManager* RankingManager::Instance = nullptr;

namespace {

std::string BoardFolder(const char* list, const std::string& id, PianoRankType type, WhichWeek week) {
  return engine::Device::persistentDataPath() + "/" + list + "/" + id + "/" + RankTypeName(type) + "/" +
         WhichWeekName(week) + "/";
}

// The cached board's JSON text; nothing when there is no file.
std::optional<std::string> ReadBoardFile(const std::string& path) {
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
  for (const char* list : {"/singleRankingList/", "/albumRankingList/"})
    if (size_t at = path.rfind(list); at != std::string::npos) return "board_fetched_" + path.substr(at + 1);
  return "board_fetched_" + path;
}

void LoadNow(const std::function<void()>& load, const std::function<void()>& ended) {
  try {
    load();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("leaderboard board not loaded: ") + e.what());
  }
  if (ended) ended();
}

}  // namespace

void RankingManager::NoteBoardFetched(const std::string& path) {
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
        if (r.outcome == engine::StoreOutcome::ClientError) {
          engine::Log::Error("leaderboard download failed: " + r.Describe());
        } else if (RankingManager::Instance) {
          try {
            load();
          } catch (const std::exception& e) {
            engine::Log::Error(std::string("leaderboard board not loaded: ") + e.what());
          }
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
  m.DownloadAlbumData(album, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  m.DownloadAlbumData(album, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
  if (PianoGameManager* play = PianoGameManager::Instance) {
    const int level = play->NowSongLevelId();
    const auto& list = MusicManager::Instance().MusicList;
    if (auto it = list.find(level); it != list.end() && it->second.hardMode && it->second.hardMode->unlock()) {
      m.DownloadSingleRankingList(level, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
      m.DownloadSingleRankingList(level, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
    }
  }
  if (Instance) Instance->CheckWeekPoints();
}

void RankingManager::DownloadThisWeekData(int levelID) {
  const int album = levelID / 100 + 100;
  DownloadAlbumData(album, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  DownloadAlbumData(album, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
  DownloadSingleRankingList(levelID, PianoRankType::Week, WhichWeek::ThisWeek, nullptr);
  DownloadSingleRankingList(levelID, PianoRankType::Total, WhichWeek::ThisWeek, nullptr);
}

void RankingManager::DownloadAlbumData(int id, PianoRankType type, WhichWeek which_week, AlbumLoaded success,
                                       std::function<void()> ended) {
  const std::string idText = std::to_string(id);
  const std::string folder = BoardFolder("albumRankingList", idText, type, which_week);
  const std::string file = "billboard";
  auto load = [idText, folder, file, type, which_week, success] {
    if (RankingManager* m = Instance) m->LoadAlbumData(idText, file, folder, type, which_week, success);
  };
  if (CachedBoardFresh(folder + file)) {
    LoadNow(load, ended);
    return;
  }
  const std::string key = "Album/" + idText + "/billboard";
  MyCloudTool& tool = MyCloudTool::Instance();
  FetchThenLoad(type == PianoRankType::Total ? tool.DownLoadTotal(key, folder, file)
                                             : tool.DownLoad(WhichWeekName(which_week), key, folder, file),
                folder + file, std::move(load), std::move(ended));
}

void RankingManager::DownloadSingleRankingList(int level_id, PianoRankType type, WhichWeek which_week,
                                               LevelLoaded success, std::function<void()> ended) {
  const std::string folder = BoardFolder("singleRankingList", std::to_string(level_id), type, which_week);
  const std::string file = "billboard";
  auto load = [level_id, folder, file, type, which_week, success] {
    if (RankingManager* m = Instance) m->LoadLevelData(level_id, file, folder, type, which_week, success);
  };
  if (CachedBoardFresh(folder + file)) {
    LoadNow(load, ended);
    return;
  }
  const std::string key = "Level/" + std::to_string(level_id) + "/billboard";
  MyCloudTool& tool = MyCloudTool::Instance();
  FetchThenLoad(type == PianoRankType::Total ? tool.DownLoadTotal(key, folder, file)
                                             : tool.DownLoad(WhichWeekName(which_week), key, folder, file),
                folder + file, std::move(load), std::move(ended));
}

void RankingManager::LoadAlbumData(const std::string& id, const std::string& fileName,
                                   const std::string& pointSavedPath, PianoRankType type, WhichWeek which_week,
                                   const AlbumLoaded& success) {
  auto text = ReadBoardFile(pointSavedPath + fileName);
  AlbumBillboard board = text ? ReadAlbumBillboard(*text) : AlbumBillboard();
  AlbumBillboard* target = nullptr;
  switch (which_week) {
    case WhichWeek::ThisWeek:
      target = type == PianoRankType::Week ? &AlbumWeekBillboardDatas : &AlbumTotalBillboardDatas;
      break;
    case WhichWeek::LastWeek:
      target = &AlbumWeekBoardDatasByLastWeek;
      break;
    case WhichWeek::WeekBeforeLast:
      target = &AlbumWeekBoardDatasByWeekBeforeLast;
      break;
    default:
      return;
  }
  *target = std::move(board);
  const int albumId = std::atoi(id.c_str());
  if (success) success(albumId, *target);
  if (which_week != WhichWeek::ThisWeek) return;
  if (type == PianoRankType::Week) {
    CreateRobotsAlbumWeekData(albumId);
    InitRankInfoToAlbumWeekList(id);
    DeleteAlbumWeekMore30();
  } else {
    CreateRobotsAlbumTotalData(albumId);
    InitRankInfoToAlbumTotalList(id);
    DeleteAlbumTotalMore30();
  }
}

void RankingManager::LoadLevelData(int levelID, const std::string& fileName, const std::string& pointSavedPath,
                                   PianoRankType type, WhichWeek which_week, const LevelLoaded& success) {
  auto text = ReadBoardFile(pointSavedPath + fileName);
  LevelBillboard board = text ? ReadLevelBillboard(*text) : LevelBillboard();
  LevelBillboard* target = nullptr;
  switch (which_week) {
    case WhichWeek::ThisWeek:
      target = type == PianoRankType::Week ? &levelWeekBillboardData : &levelTotalBillboardData;
      break;
    case WhichWeek::LastWeek:
      target = &levelWeekBoardDataByLastWeek;
      break;
    case WhichWeek::WeekBeforeLast:
      target = &levelWeekBoardDataByWeekBeforeLast;
      break;
    default:
      return;
  }
  *target = std::move(board);
  if (success) success(levelID, *target);
  if (which_week != WhichWeek::ThisWeek) return;
  if (type == PianoRankType::Week) {
    CreateRobotsLevelWeekData(levelID);
    InitRankInfoToLevelWeekList(levelID);
    DeleteLevelWeekMore30();
  } else {
    CreateRobotsLevelTotalData(levelID);
    InitRankInfoToLevelTotalList(levelID);
    DeleteLevelTotalMore30();
  }
}

// ---- rivals ----

void RankingManager::CreateRobotsLevelWeekData(int levelID) {
  RankingBoards::AddRivals(levelWeekBillboardData.Billboard, CreateLevelRobots(levelID),
                           std::string(RobotLevelDataKey) + "Week" + std::to_string(levelID));
}
void RankingManager::CreateRobotsLevelTotalData(int levelID) {
  RankingBoards::AddRivals(levelTotalBillboardData.Billboard, CreateLevelRobots(levelID),
                           std::string(RobotLevelDataKey) + "Total" + std::to_string(levelID));
}
void RankingManager::CreateRobotsAlbumWeekData(int albumID) {
  RankingBoards::AddRivals(AlbumWeekBillboardDatas.Billboard, CreateAlbumRobots(albumID),
                           std::string(RobotAlbumDataKey) + "Week" + std::to_string(albumID));
}
void RankingManager::CreateRobotsAlbumTotalData(int albumID) {
  RankingBoards::AddRivals(AlbumTotalBillboardDatas.Billboard, CreateAlbumRobots(albumID),
                           std::string(RobotAlbumDataKey) + "Total" + std::to_string(albumID));
}

std::vector<LevelBillboardData> RankingManager::CreateLevelRobots(int levelID) {
  const std::string id = std::to_string(levelID);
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
  if (!selfUserInfo) selfUserInfo = std::make_shared<UserInfo>();
  *selfUserInfo = RankingBoards::PlayerIdentity();
}

const std::shared_ptr<RankingManager::UserInfo>& RankingManager::SelfUserInfo() {
  if (!selfUserInfo) RefreshSelfInfo();
  return selfUserInfo;
}

std::shared_ptr<RankingManager::LevelInfo> RankingManager::RefreshSelfWeekLevelInfo(int level_id) {
  auto record = RankingBoards::HardRecord(level_id, PianoRankType::Week);
  if (!record) return nullptr;
  if (!selfLevelWeekData) selfLevelWeekData = std::make_shared<LevelInfo>();
  *selfLevelWeekData = *record;
  return selfLevelWeekData;
}

std::shared_ptr<RankingManager::LevelInfo> RankingManager::RefreshSelfTotalLevelInfo(int level_id) {
  auto record = RankingBoards::HardRecord(level_id, PianoRankType::Total);
  if (!record) return nullptr;
  if (!selfLevelTotalData) selfLevelTotalData = std::make_shared<LevelInfo>();
  *selfLevelTotalData = *record;
  return selfLevelTotalData;
}

std::shared_ptr<RankingManager::AlbumInfo> RankingManager::RefreshSelfWeekAlbumInfo(const std::string& album_id) {
  auto record = RankingBoards::AlbumRecord(album_id, PianoRankType::Week);
  if (!record) return nullptr;
  if (!selfAlbumWeekData) selfAlbumWeekData = std::make_shared<AlbumInfo>();
  *selfAlbumWeekData = *record;
  return selfAlbumWeekData;
}

std::shared_ptr<RankingManager::AlbumInfo> RankingManager::RefreshSelfTotalAlbumInfo(const std::string& album_id) {
  auto record = RankingBoards::AlbumRecord(album_id, PianoRankType::Total);
  if (!record) return nullptr;
  if (!selfAlbumTotalData) selfAlbumTotalData = std::make_shared<AlbumInfo>();
  *selfAlbumTotalData = *record;
  return selfAlbumTotalData;
}

void RankingManager::InitRankInfoToLevelWeekList(int levelID) {
  RefreshSelfInfo();
  auto own = RefreshSelfWeekLevelInfo(levelID);
  selfLevelWeekDataIndex = RankingBoards::PlacePlayer(levelWeekBillboardData.Billboard, selfUserInfo, own);
}
void RankingManager::InitRankInfoToLevelTotalList(int levelID) {
  RefreshSelfInfo();
  auto own = RefreshSelfTotalLevelInfo(levelID);
  selfLevelTotalDataIndex = RankingBoards::PlacePlayer(levelTotalBillboardData.Billboard, selfUserInfo, own);
}
void RankingManager::InitRankInfoToAlbumWeekList(const std::string& albumID) {
  RefreshSelfInfo();
  auto own = RefreshSelfWeekAlbumInfo(albumID);
  selfAlbumWeekDataIndex = RankingBoards::PlacePlayer(AlbumWeekBillboardDatas.Billboard, selfUserInfo, own);
}
void RankingManager::InitRankInfoToAlbumTotalList(const std::string& albumID) {
  RefreshSelfInfo();
  auto own = RefreshSelfTotalAlbumInfo(albumID);
  selfAlbumTotalDataIndex = RankingBoards::PlacePlayer(AlbumTotalBillboardDatas.Billboard, selfUserInfo, own);
}

void RankingManager::DeleteLevelWeekMore30() { RankingBoards::Cut(levelWeekBillboardData.Billboard, kBoardRows); }
void RankingManager::DeleteLevelTotalMore30() { RankingBoards::Cut(levelTotalBillboardData.Billboard, kBoardRows); }
void RankingManager::DeleteAlbumWeekMore30() { RankingBoards::Cut(AlbumWeekBillboardDatas.Billboard, kBoardRows); }
void RankingManager::DeleteAlbumTotalMore30() { RankingBoards::Cut(AlbumTotalBillboardDatas.Billboard, kBoardRows); }

void RankingManager::CreateEmptyData(const std::string& whichWeek, const std::string& key) {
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
  return sort >= 0 && sort < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(sort)] : nullptr;
}
}  // namespace

std::shared_ptr<RankingManager::UserInfo> RankingManager::GetTotalSingleRankUserInfo(int sort) {
  auto* r = RowAt(levelTotalBillboardData.Billboard, sort);
  return r ? r->userInfo : nullptr;
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::GetTotalSingleRankLevelInfo(int sort) {
  auto* r = RowAt(levelTotalBillboardData.Billboard, sort);
  return r ? r->SongInfo : nullptr;
}
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetWeekSingleRankUserInfo(int sort) {
  auto* r = RowAt(levelWeekBillboardData.Billboard, sort);
  return r ? r->userInfo : nullptr;
}
std::shared_ptr<RankingManager::LevelInfo> RankingManager::GetWeekSingleRankLevelInfo(int sort) {
  auto* r = RowAt(levelWeekBillboardData.Billboard, sort);
  return r ? r->SongInfo : nullptr;
}
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetAlbumTotalRankUserInfo(const std::string&, int sort) {
  auto* r = RowAt(AlbumTotalBillboardDatas.Billboard, sort);
  return r ? r->userInfo : nullptr;
}
std::shared_ptr<RankingManager::AlbumInfo> RankingManager::GetAlbumTotalRankAlbumInfo(const std::string&, int sort) {
  auto* r = RowAt(AlbumTotalBillboardDatas.Billboard, sort);
  return r ? r->albumInfo : nullptr;
}
std::shared_ptr<RankingManager::UserInfo> RankingManager::GetAlbumWeekRankUserInfo(const std::string&, int sort) {
  auto* r = RowAt(AlbumWeekBillboardDatas.Billboard, sort);
  return r ? r->userInfo : nullptr;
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
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  auto colour = [&](const char* key, engine::Color& out) {
    if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return;
    const std::string hex = j[key].get<std::string>();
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
  if (!comboMaster) comboMaster = ReadGradient("ColorGradient/ComboMaster");
  return *comboMaster;
}

const ColorGradient& RankingManager::PerfectMaster() {
  if (!perfectMaster) perfectMaster = ReadGradient("ColorGradient/PerfectMaster");
  return *perfectMaster;
}
