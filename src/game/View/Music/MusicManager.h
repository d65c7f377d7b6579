#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "InfoStructures/CoverInfo.h"
#include "InfoStructures/MusicClipInfo.h"
#include "InfoStructures/MusicInfo.h"
#include "InfoStructures/MusicJsonInfo.h"
#include "View/Music/ClipLoader.h"
#include "View/Music/CoverLoader.h"
#include "View/Music/MusicJsonLoader.h"
#include "engine/loop/routine.h"

class PianoAlbumConfig;

// The song catalogue: every song level, its albums and the counters of played and cleared levels,
// where each song's cover, audio and charts are found, and the three loaders that bring them in.
// One per engine. Init (in the launch sequence) settles the region's song list and then builds the
// catalogue over several frames on the scheduler; `musicInfoSuccess` tells when it is ready.
class MusicManager {
 public:
  static MusicManager& Instance();

  ::ClipLoader ClipLoader;
  ::CoverLoader CoverLoader;
  ::MusicJsonLoader MusicJsonLoader;

  // Album id -> its level ids in order.
  std::map<int, std::vector<int>> infoList;
  // Level id -> the level.
  std::map<int, MusicInfo> MusicList;
  // Levels whose normal record reads as played; raised by MusicModeInfo::SetPlayed.
  int levelconsume = 0;
  // Every level reads as played (set when the catalogue is built).
  bool levelmax = false;
  // Played levels with a normal best score above 0; raised by MusicModeInfo::SetScore.
  int levelclear = 0;

  // Song id -> cover / audio descriptor; chart key ("{level}" or "{level}_hard") -> chart descriptor.
  std::unordered_map<std::string, std::shared_ptr<CoverInfo>> _covers;
  std::unordered_map<std::string, std::shared_ptr<MusicClipInfo>> _clipInfos;
  std::unordered_map<std::string, std::shared_ptr<MusicJsonInfo>> _jsonInfos;

  bool musicInfoSuccess = false;  // the catalogue is built
  bool alreadySet = false;        // the song list has been settled

  // Audio release: a clip not in use goes at the first check more than RELEASE_TIME seconds (real
  // time) after its load finished; checks run every AUTO_CHECK_DELAY seconds of game time.
  std::vector<std::shared_ptr<MusicClipInfo>> relese_clipInfos;
  float AUTO_CHECK_DELAY = 60;
  static constexpr float RELEASE_TIME = 10;
  std::unordered_map<std::string, float> _clipUseTimeDictionary;

  // Makes a fresh catalogue with its loaders. With a stored "AALabel" the song list is settled at
  // once by the default path; otherwise the region probe runs first. Listens for
  // "unlock_new_chapter" (owner "unlockNewChapterListener").
  static void Init();

  // The region label of the installed song asset pack: the encrypted "AALabel", "All" for none.
  static std::string AALabel();
  static void SetAALabel(const std::string& label);

  // The region probe over the labels of the constant "112".
  void SetAALabel();
  void GetAASource(std::vector<std::string> labels, size_t i);
  // The song the current region gives a level: its region column, else the level row's song.
  static std::string GetAAMusicId(int levelId);

  // Settling the song list: the default path, the remote answer, and applying a remote list. A
  // remote list that is malformed or would make levels the level table lacks is refused (logged).
  void SetMusicList();
  void SetMusicList(const std::string& text);
  void SetMusicListByCountryCode(const std::string& countrycode, const std::string& list);
  // Why a remote list would be refused; empty when it is acceptable.
  static std::string CheckRemoteList(const std::vector<std::string>& entries);

  // The building routine (one album per frame, then the descriptors) and its descriptor steps.
  engine::Coroutine InitLoadingInfo();
  void CreateCoverInfos();
  void CreateClipInfos();
  void CreateJsonInfos();

  // The level's record; an empty record (no progress records) for a level the catalogue lacks.
  MusicInfo LevelIdToMusicInfo(int id) const;
  // The level's normal-mode record: the catalogue's; for a level the catalogue does not hold (yet),
  // the stored record of the mode its level row plays (the mode differs from level to level).
  MusicModeInfo NormalRecord(int levelId) const;
  // The album row of a level, or null.
  static const PianoAlbumConfig* GetChapterInfo(int levelId);
  // The level after levelId: the next of its album (with a hard-mode record when `hard`), else the
  // album's first uncleared level, else the first level of a following album, else 101.
  int GetNextSong(int levelId, bool hard) const;
  // The song to offer now, from album `chapter` only (0: all albums from 101): the first unlocked
  // uncleared level of an unlocked album, or with `locked` the first locked level.
  int GetNewestSong(int chapter, bool locked) const;

  // Descriptor lookups (null when the catalogue has none).
  std::shared_ptr<CoverInfo> GetCoverInfo(const std::string& musicId) const;
  std::shared_ptr<MusicClipInfo> GetClipInfo(const std::string& musicId) const;
  // "{level}" for the level's normal chart, "{level}_hard" for its hard-mode chart.
  std::shared_ptr<MusicJsonInfo> GetJsonInfo(const std::string& chartKey) const;

  // Audio release.
  bool IsUse(const std::string& musicId) const;
  void SetUseTime(const std::string& id, float time);
  std::optional<float> TryGetClipLastUseTime(const std::string& musicId) const;
  bool NeedRelease(const std::string& musicId) const;
  void Release(const MusicClipInfo& info);
  void OpenSmartRelease();
  engine::Coroutine ReleaseLogic();

  // The plain key under which the remote list is flagged as dealt with: the application version.
  static std::string ApplicationVersion();

 private:
  void BuildAlbum(int albumId, const std::vector<std::string>& configured, const std::vector<std::string>& remote,
                  size_t& position, size_t& remoteNext, int& total);
  bool MakeLevel(const std::string& songId, const std::string& configuredSongId, int levelId, int albumId);
  void OnUnlockNewChapter();
  void StartBuild();

  engine::RoutineHandle buildRoutine_;
  engine::RoutineHandle releaseRoutine_;
  std::vector<int> levelOrder_;  // level ids in the order they were made
};
