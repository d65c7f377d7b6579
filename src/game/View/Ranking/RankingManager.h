#pragma once
// The leaderboard service: the boards of one song and one album at a time (this week's and the
// total board of each), downloaded from the cloud store when not cached, filled with generated
// rivals and the player's own row and cut to 30 rows; the player's identity and own records; the
// rankings, uploads and the settlement of past periods. One per engine, made by Init.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "View/PianoGame/LabelGradient.h"
#include "View/Ranking/QuillmereBillboard.h"

class RankingManager {
 public:
  using LevelBillboard = QuillmereBillboard::LevelBillboard;
  using AlbumBillboard = QuillmereBillboard::AlbumBillboard;
  using LevelBillboardData = QuillmereBillboard::LevelBillboardData;
  using AlbumBillboardData = QuillmereBillboard::AlbumBillboardData;
  using UserInfo = QuillmereBillboard::UserInfo;
  using LevelInfo = QuillmereBillboard::LevelInfo;
  using AlbumInfo = QuillmereBillboard::AlbumInfo;
  // Completion actions get the id and the loaded board (which they may change).
  using LevelLoaded = std::function<void(int levelId, LevelBillboard& board)>;
  using AlbumLoaded = std::function<void(int albumId, AlbumBillboard& board)>;

  static RankingManager* Instance;

  LevelBillboard levelTotalBillboardData;
  LevelBillboard levelWeekBillboardData;
  LevelBillboard levelWeekBoardDataByLastWeek;
  LevelBillboard levelWeekBoardDataByWeekBeforeLast;
  AlbumBillboard AlbumTotalBillboardDatas;
  AlbumBillboard AlbumWeekBillboardDatas;
  AlbumBillboard AlbumWeekBoardDatasByLastWeek;
  AlbumBillboard AlbumWeekBoardDatasByWeekBeforeLast;
  int RankType = static_cast<int>(PianoRankType::Week);

  std::shared_ptr<UserInfo> selfUserInfo;
  std::shared_ptr<AlbumInfo> selfAlbumTotalData;
  int selfAlbumTotalDataIndex = -1;
  std::shared_ptr<AlbumInfo> selfAlbumWeekData;
  int selfAlbumWeekDataIndex = -1;
  std::shared_ptr<LevelInfo> selfLevelTotalData;
  int selfLevelTotalDataIndex = -1;
  std::shared_ptr<LevelInfo> selfLevelWeekData;
  int selfLevelWeekDataIndex = -1;

  static constexpr const char* RobotTimeKey = "robots_create_time";
  static constexpr const char* RobotLevelDataKey = "RobotDataLevelInfo";
  static constexpr const char* RobotAlbumDataKey = "RobotDataAlbumInfo";
  static constexpr int kBoardRows = 30;
  // A cached board fetched this week serves for this long before it is fetched again.
  static constexpr double kBoardRefreshSeconds = 3600;

  // Whether the cached board at `path` serves as it is: fetched within the refresh time. A copy
  // fetched in another week is deleted; one without a fetch time is fetched again.
  static bool CachedBoardFresh(const std::string& path);
  // Records that the board at `path` was fetched now (the shared clock).
  static void NoteBoardFetched(const std::string& path);

  // Starts the service: the store client, the boards of the current chapter's album and of the
  // current level (when its hard mode is unlocked), then the settlement check.
  static void Init();

  void DownloadThisWeekData(int levelID);
  // Fetches the board when it is not cached, then loads it. `ended` (internal) runs once the load
  // has been tried, whether or not it succeeded.
  void DownloadAlbumData(int id, PianoRankType type, WhichWeek which_week, AlbumLoaded success,
                         std::function<void()> ended = nullptr);
  void DownloadSingleRankingList(int level_id, PianoRankType type, WhichWeek which_week, LevelLoaded success,
                                 std::function<void()> ended = nullptr);
  // Reads the cached file (gzip JSON) into the board fields. Throws std::runtime_error when the
  // file is not gzip data or not a board.
  void LoadAlbumData(const std::string& id, const std::string& fileName, const std::string& pointSavedPath,
                     PianoRankType type, WhichWeek which_week, const AlbumLoaded& success);
  void LoadLevelData(int levelID, const std::string& fileName, const std::string& pointSavedPath, PianoRankType type,
                     WhichWeek which_week, const LevelLoaded& success);

  void CreateRobotsLevelWeekData(int levelID);
  void CreateRobotsLevelTotalData(int levelID);
  void CreateRobotsAlbumWeekData(int albumID);
  void CreateRobotsAlbumTotalData(int albumID);
  std::vector<LevelBillboardData> CreateLevelRobots(int levelID);
  std::vector<AlbumBillboardData> CreateAlbumRobots(int albumID);

  void RefreshSelfInfo();
  const std::shared_ptr<UserInfo>& SelfUserInfo();
  // The player's records from the song's hard mode or the album's totals; null when the song has no
  // hard-mode record or the album no configuration row.
  std::shared_ptr<LevelInfo> RefreshSelfWeekLevelInfo(int level_id);
  std::shared_ptr<LevelInfo> RefreshSelfTotalLevelInfo(int level_id);
  std::shared_ptr<AlbumInfo> RefreshSelfWeekAlbumInfo(const std::string& album_id);
  std::shared_ptr<AlbumInfo> RefreshSelfTotalAlbumInfo(const std::string& album_id);

  void InitRankInfoToLevelWeekList(int levelID);
  void InitRankInfoToLevelTotalList(int levelID);
  void InitRankInfoToAlbumWeekList(const std::string& albumID);
  void InitRankInfoToAlbumTotalList(const std::string& albumID);
  void RefreshLevelWeekRankinfo(int levelID) { InitRankInfoToLevelWeekList(levelID); }
  void RefreshLevelTotalRankinfo(int levelID) { InitRankInfoToLevelTotalList(levelID); }
  void RefreshAlbumWeekRankInfo(const std::string& albumID) { InitRankInfoToAlbumWeekList(albumID); }
  void RefreshAlbumTotalRankInfo(const std::string& albumID) { InitRankInfoToAlbumTotalList(albumID); }

  // The player placed anew on this week's or the all-time board of a song or an album: their index
  // there (-1 when not on it) and their result object on that board.
  std::pair<int, std::shared_ptr<LevelInfo>> PlaceSelfOnLevelBoard(int levelID, PianoRankType type);
  std::pair<int, std::shared_ptr<AlbumInfo>> PlaceSelfOnAlbumBoard(const std::string& albumID, PianoRankType type);

  void DeleteLevelWeekMore30();
  void DeleteLevelTotalMore30();
  void DeleteAlbumWeekMore30();
  void DeleteAlbumTotalMore30();
  void CreateEmptyData(const std::string& whichWeek, const std::string& key);

  // ---- rankings ----
  static double SelfRankingCalculate(int point, int percentage);
  float GetRanking(int rankId);
  float GetRanking(int rank, int point);
  bool CheckRanking(int rankId, float line);
  static bool CheckRankingByRank(float ranking, float line);

  // Board rows (null outside the board) and counts of the boards loaded last.
  std::shared_ptr<UserInfo> GetTotalSingleRankUserInfo(int sort);
  std::shared_ptr<LevelInfo> GetTotalSingleRankLevelInfo(int sort);
  std::shared_ptr<UserInfo> GetWeekSingleRankUserInfo(int sort);
  std::shared_ptr<LevelInfo> GetWeekSingleRankLevelInfo(int sort);
  int GetSingleTotalRankInfoCount() const { return static_cast<int>(levelTotalBillboardData.Billboard.size()); }
  int GetSingleWeekRankInfoCount() const { return static_cast<int>(levelWeekBillboardData.Billboard.size()); }
  std::shared_ptr<UserInfo> GetAlbumTotalRankUserInfo(const std::string& album_id, int sort);
  std::shared_ptr<AlbumInfo> GetAlbumTotalRankAlbumInfo(const std::string& album_id, int sort);
  std::shared_ptr<UserInfo> GetAlbumWeekRankUserInfo(const std::string& album_id, int sort);
  std::shared_ptr<AlbumInfo> GetAlbumWeekRankAlbumInfo(const std::string& album_id, int sort);
  int GetAlbumTotalRankInfoCount(const std::string&) const {
    return static_cast<int>(AlbumTotalBillboardDatas.Billboard.size());
  }
  int GetAlbumWeekRankInfoCount(const std::string&) const {
    return static_cast<int>(AlbumWeekBillboardDatas.Billboard.size());
  }
  std::shared_ptr<AlbumInfo> GetSelfTotalAlbumInfo(const std::string&) const { return selfAlbumTotalData; }
  std::shared_ptr<AlbumInfo> GetSelfWeekAlbumInfo(const std::string&) const { return selfAlbumWeekData; }
  std::shared_ptr<LevelInfo> GetSelfTotalLevelInfo(int) const { return selfLevelTotalData; }
  std::shared_ptr<LevelInfo> GetSelfWeekLevelInfo(int) const { return selfLevelWeekData; }
  int GetSelfAlbumTotalDataIndex() const { return selfAlbumTotalDataIndex; }
  int GetSelfAlbumWeekDataIndex() const { return selfAlbumWeekDataIndex; }
  int GetSelfLevelTotalDataIndex() const { return selfLevelTotalDataIndex; }
  int GetSelfLevelWeekDataIndex() const { return selfLevelWeekDataIndex; }

  // ---- uploads ----
  void UploadUserInfo();
  void UploadUser(const std::string& path, const std::string& userID);
  void UploadSingle(int level_id, PianoRankType pianoRankType);
  void UploadAlbum(const std::string& album_id, PianoRankType pianoRankType);
  void Upload(const std::string& path, const std::string& alnumOrLevel, const std::string& key);
  bool IsAllowToSingleUpload(int) const { return true; }
  bool IsAllowToAlbumUpload(const std::string&) const { return true; }

  // ---- settlement of past periods ----
  // Settles what has passed since the stored reference: a clock behind it settles nothing. The
  // settlement's mails and the new reference are stored together once its board loads have ended.
  void CheckWeekPoints();
  void ClearDataPoint(WhichWeek whichWeek);
  // A settlement under way, while its board loads have not all ended.
  struct SettlementRun;
  std::shared_ptr<SettlementRun> settlementRun;

  // The text colour gradients of the album achievements, read once from the built-in resources
  // "ColorGradient/ComboMaster" and "ColorGradient/PerfectMaster".
  const ColorGradient& ComboMaster();
  const ColorGradient& PerfectMaster();

  // The rivals' scores are drawn from this generator (seeded from the system; tests fix it).
  std::mt19937& Random() { return random_; }

 private:
  // This week's or the all-time board of songs and of albums.
  LevelBillboard& LevelBoard(PianoRankType type);
  AlbumBillboard& AlbumBoard(PianoRankType type);
  void AddLevelRivals(int levelID, PianoRankType type);
  void AddAlbumRivals(int albumID, PianoRankType type);
  std::shared_ptr<LevelInfo> RefreshSelfLevelInfo(int level_id, PianoRankType type);
  std::shared_ptr<AlbumInfo> RefreshSelfAlbumInfo(const std::string& album_id, PianoRankType type);

  std::mt19937 random_{std::random_device{}()};
  std::optional<ColorGradient> comboMaster, perfectMaster;
};
