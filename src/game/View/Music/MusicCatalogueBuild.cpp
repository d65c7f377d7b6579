// Building the catalogue: one album per frame, then the cover, audio and chart descriptors.
#include <algorithm>

#include "Config/NumParse.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/PianoLevelConfig.h"
#include "Config/RegionLevelConfig.h"
#include "Config/SongConfig.h"
#include "View/Music/MusicManager.h"
#include "View/Music/RegionCodes.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"

namespace {

bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

// Builds the catalogue over several frames, handing control back between albums and stages. The
// order matters: the descriptor steps at the end walk levelOrder_ and MusicList, which BuildAlbum
// fills, and musicInfoSuccess is set only once all descriptors exist.
engine::Coroutine MusicManager::InitLoadingInfo() {
  MusicList.clear();
  infoList.clear();
  levelOrder_.clear();
  // Starts true and is cleared by MakeLevel at the first level that has not been played.
  levelmax = true;

  std::vector<std::string> configured;
  for (const PianoLevelConfig& row : PianoLevelConfig::GetAllConfigs()) configured.push_back(row.song_id);
  std::vector<std::string> remote;
  const std::string stored = engine::PlayerPrefs::GetString("music_list");
  const std::string label = AALabel();
  // A stored list rules out the region table even when it is refused; the default list from the
  // level table is then used. The region's column replaces the default only when nothing is
  // stored.
  if (!stored.empty()) {
    remote = NumParse::Split(stored, ',', false);
    if (std::string why = CheckRemoteList(remote); !why.empty()) {
      engine::Log::Error("stored music_list \"" + stored + "\" refused (" + why + "); the default song list is used");
      remote.clear();
    }
  } else if (RegionCodes::IsRegion(label)) {
    configured.clear();
    for (const RegionLevelConfig& row : RegionLevelConfig::GetAllConfigs())
      configured.push_back(*RegionCodes::SongColumn(&row, label));
  }
  co_await engine::NextFrame{};

  // These three run on from album to album: the next configured song, the next remote song and the
  // number of songs allowed so far.
  size_t position = 0, remoteNext = 0;
  int total = 0;
  int album = 101;
  bool present = PianoAlbumConfig::GetConfig(album) != nullptr;
  // Album ids must follow each other without a gap, because the first missing id ends the
  // catalogue.
  while (present) {
    co_await engine::NextFrame{};
    BuildAlbum(album, configured, remote, position, remoteNext, total);
    ++album;
    present = PianoAlbumConfig::GetConfig(album) != nullptr;
  }
  co_await engine::NextFrame{};

  CreateCoverInfos();
  CreateClipInfos();
  co_await engine::NextFrame{};

  CreateJsonInfos();
  musicInfoSuccess = true;
  OpenSmartRelease();
}

// Gives one album its levels, remote songs first and configured ones after them. The album must be
// in the album table, since its row is used without a test.
void MusicManager::BuildAlbum(int albumId, const std::vector<std::string>& configured,
                              const std::vector<std::string>& remote, size_t& position, size_t& remoteNext,
                              int& total) {
  // A running sum, not this album's own count: albums of 10 and 12 songs give 10 and then 22, and
  // position is compared with that.
  total += PianoAlbumConfig::GetConfig(albumId)->albumlevel_maxnum;
  infoList[albumId] = {};
  // Album 101 starts at level 101, album 102 at level 201.
  int level = (albumId % 100) * 100 + 1;
  const std::string noSong;
  // No album limit applies here, so the first album uses up the whole remote list. Each remote
  // song that gets a level also takes the place of one configured song: after 3 of them the loop
  // below goes on with configured[3].
  for (; remoteNext < remote.size(); ++remoteNext) {
    const std::string& id = remote[remoteNext];
    if (id.size() != 5 || !SongConfig::GetConfig(id)) continue;
    if (MakeLevel(id, position < configured.size() ? configured[position] : noSong, level, albumId)) {
      ++level;
      ++position;
    }
  }
  // position moves on even when a song is left out, but level does not, so level ids stay
  // consecutive. A negative total counts as 0, as it would turn into a huge number when cast to
  // size_t.
  for (; position < static_cast<size_t>(std::max(total, 0)) && position < configured.size(); ++position) {
    const std::string& id = configured[position];
    if (SongConfig::GetConfig(id) && MakeLevel(id, id, level, albumId)) ++level;
  }
}

// The caller must have checked that songId is in the song table. Returns false, with nothing
// added, when the level has no row or the song no value for its difficulty.
bool MusicManager::MakeLevel(const std::string& songId, const std::string& configuredSongId, int levelId, int albumId) {
  const SongConfig* song = SongConfig::GetConfig(songId);
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  if (!row) {
    engine::Log::Error("song " + songId + " left out: level " + std::to_string(levelId) + " is not in the level table");
    return false;
  }
  MusicInfo info;
  info.musicId = song->id;
  info.musicName = song->song_name;
  info.singerName = song->singer_name;
  info.coverFile = song->song_cover + ".jpg";
  info.musicFile = song->song_filename + ".mp3";
  info.json_mmxl = song->json_filename;
  info.folderName = song->folderName;
  info.levelId = levelId;

  const std::vector<std::string>& degrees = song->levelDegree;
  if (degrees.size() >= 3 && !IsBlank(degrees[2])) {
    info.hardMode.emplace(NumParse::Int(degrees[2]), 2);
    info.hardMode->SetId(levelId);
  }
  int mode = row->Difficulty;
  const SongConfig* configuredSong = SongConfig::GetConfig(configuredSongId);
  const size_t configuredCount = (configuredSong ? configuredSong : song)->levelDegree.size();
  // The configured song, not the one that replaces it, decides whether the mode is lowered, and by
  // one step only: with 2 values, mode 2 becomes 1, while mode 3 becomes 2 and must still pass the
  // check on this song's own values.
  if (mode >= static_cast<int>(configuredCount)) --mode;
  if (mode < 0 || mode >= static_cast<int>(degrees.size())) {
    engine::Log::Error("song " + songId + " left out of level " + std::to_string(levelId) +
                       ": no difficulty value for mode " + std::to_string(mode));
    return false;
  }
  info.modeInfo.emplace(NumParse::Int(degrees[static_cast<size_t>(mode)]), mode);
  info.modeInfo->SetId(levelId);

  // info is moved from here, so the code below reads the stored record through made.
  MusicInfo& made = MusicList[levelId] = std::move(info);
  infoList[albumId].push_back(levelId);
  levelOrder_.push_back(levelId);
  if (made.modeInfo->played()) {
    ++levelconsume;
    if (made.modeInfo->score() > 0) ++levelclear;
  } else {
    levelmax = false;
  }
  return true;
}

void MusicManager::CreateCoverInfos() {
  for (int level : levelOrder_) {
    const MusicInfo& info = MusicList.at(level);
    // A song used by several levels gets one descriptor, made from the first of them.
    if (!_covers.count(info.musicId)) _covers.emplace(info.musicId, std::make_shared<CoverInfo>(info));
  }
}

void MusicManager::CreateClipInfos() {
  for (int level : levelOrder_) {
    const MusicInfo& info = MusicList.at(level);
    if (_clipInfos.count(info.musicId)) continue;
    auto clip = std::make_shared<MusicClipInfo>(info);
    _clipInfos.emplace(info.musicId, clip);
    ClipLoader.CheckInfoFile(clip);
  }
}

void MusicManager::CreateJsonInfos() {
  for (int level : levelOrder_) {
    const MusicInfo& info = MusicList.at(level);
    const int mode = info.modeInfo->mode;
    const char* letter = mode == 0 ? "E" : (mode == 1 ? "N" : "H");
    // Charts are stored per level, not per song, because the mode can differ. Level 101 with a
    // hard mode gets the keys "101" and "101_hard".
    _jsonInfos[std::to_string(level)] = std::make_shared<MusicJsonInfo>(info, letter);
    if (info.hardMode) _jsonInfos[std::to_string(level) + "_hard"] = std::make_shared<MusicJsonInfo>(info, "H");
  }
}
