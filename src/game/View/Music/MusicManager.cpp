/*
 * Starts the per-engine song catalogue and answers questions about it. Init wipes the containers
 * and then settles the song list, from a stored label or by the region probe. The lookups read
 * maps filled later by the build, so until then they give empty records, null or a fallback level.
 * GetNextSong and GetNewestSong walk the albums in id order to choose a level; the second uses the
 * first for its fallback, and the unlock event acts on the second's choice.
 */
#include "View/Music/MusicManager.h"

#include <algorithm>

#include "Base/CoroutineManager.h"
#include "Config/PianoAlbumConfig.h"
#include "Config/PianoLevelConfig.h"
#include "Event/EventManager.h"
#include "Event/EventName.h"
#include "engine/device/log.h"
#include "engine/device/settings.h"
#include "engine/loop/engine.h"
#include "engine/prefs/secure_prefs.h"

using engine::SecurePrefs;

MusicManager& MusicManager::Instance() { return engine::Engine::Current()->Service<MusicManager>(); }

void MusicManager::Init() {
  MusicManager& m = Instance();
  // Both routines work on the containers emptied below, so they are stopped first and cannot
  // resume on a half-reset catalogue.
  if (CoroutineManager::inst) {
    CoroutineManager::inst->StopCoroutine(m.buildRoutine_);
    CoroutineManager::inst->StopCoroutine(m.releaseRoutine_);
  }
  m.buildRoutine_ = {};
  m.releaseRoutine_ = {};
  m.ClipLoader.Release();
  m.CoverLoader.Release();
  m.MusicJsonLoader.Release();
  m.ClipLoader.playedMusicList.clear();
  m.infoList.clear();
  m.MusicList.clear();
  m.levelOrder_.clear();
  m.levelconsume = 0;
  m.levelclear = 0;
  m.levelmax = false;
  m._covers.clear();
  m._clipInfos.clear();
  m._jsonInfos.clear();
  m.musicInfoSuccess = false;
  m.alreadySet = false;
  m.relese_clipInfos.clear();
  m._clipUseTimeDictionary.clear();

  if (SecurePrefs::HasKey("AALabel")) {
    engine::Log::Info("AALabel: " + AALabel());
    m.SetMusicList();
  } else {
    m.SetAALabel();
  }
  // The callback captures nothing and fetches the instance when the event fires, so it holds no
  // reference to this `m`.
  EventManager::AddListener(
      EventName::unlock_new_chapter, [](ArgPtr) { Instance().OnUnlockNewChapter(); }, "unlockNewChapterListener");
}

std::string MusicManager::AALabel() { return SecurePrefs::GetString("AALabel", "All"); }
void MusicManager::SetAALabel(const std::string& label) { SecurePrefs::SetString("AALabel", label); }

std::string MusicManager::ApplicationVersion() { return engine::Settings::GetString("applicationVersion", "1.0.0"); }

// With no unlocked, uncleared level left, GetNewestSong falls back to the song after the last
// played one, and that level is the one opened here.
void MusicManager::OnUnlockNewChapter() {
  auto it = MusicList.find(GetNewestSong(0, false));
  if (it != MusicList.end() && it->second.modeInfo) it->second.modeInfo->SetUnlock(true);
}

MusicInfo MusicManager::LevelIdToMusicInfo(int id) const {
  auto it = MusicList.find(id);
  return it == MusicList.end() ? MusicInfo{} : it->second;
}

MusicModeInfo MusicManager::NormalRecord(int levelId) const {
  auto it = MusicList.find(levelId);
  if (it != MusicList.end() && it->second.modeInfo) return *it->second.modeInfo;
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  // The mode index is kept within 0 to 2, so a Difficulty of 5 gives mode 2; a level without a row
  // gets mode 0.
  MusicModeInfo record(0, row ? std::clamp(row->Difficulty, 0, 2) : 0);
  record.SetId(levelId);
  return record;
}

const PianoAlbumConfig* MusicManager::GetChapterInfo(int levelId) {
  // Integer division drops the position within the album: level 305 gives 3 + 100 = album 103.
  return PianoAlbumConfig::GetConfig(levelId / 100 + 100);
}

std::shared_ptr<CoverInfo> MusicManager::GetCoverInfo(const std::string& musicId) const {
  auto it = _covers.find(musicId);
  return it == _covers.end() ? nullptr : it->second;
}

std::shared_ptr<MusicClipInfo> MusicManager::GetClipInfo(const std::string& musicId) const {
  auto it = _clipInfos.find(musicId);
  return it == _clipInfos.end() ? nullptr : it->second;
}

std::shared_ptr<MusicJsonInfo> MusicManager::GetJsonInfo(const std::string& chartKey) const {
  auto it = _jsonInfos.find(chartKey);
  return it == _jsonInfos.end() ? nullptr : it->second;
}

int MusicManager::GetNextSong(int levelId, bool hard) const {
  const PianoLevelConfig* row = PianoLevelConfig::GetConfig(levelId);
  const int album = row ? row->level_album_id : levelId / 100 + 100;
  auto levels = infoList.find(album);
  if (levels != infoList.end()) {
    const std::vector<int>& list = levels->second;
    auto at = std::find(list.begin(), list.end(), levelId);
    if (at != list.end() && at + 1 != list.end()) {
      auto next = MusicList.find(*(at + 1));
      // `hard` restricts only the direct successor; the searches below do not look at it.
      if (!hard || (next != MusicList.end() && next->second.hardMode)) return *(at + 1);
    }
    // The scan starts at the album's front, so it can go backwards: after 103, the last of {101,
    // 102, 103}, an uncleared 101 is returned.
    for (int level : list) {
      auto info = MusicList.find(level);
      if (info != MusicList.end() && !info->second.clear()) return level;
    }
  }
  // Album ids must run without gaps, since the walk ends at the first id that has no row.
  for (int next = album + 1; PianoAlbumConfig::GetConfig(next); ++next) {
    auto it = infoList.find(next);
    if (it != infoList.end() && !it->second.empty()) return it->second.front();
  }
  return 101;
}

int MusicManager::GetNewestSong(int chapter, bool locked) const {
  const bool hasLast = SecurePrefs::HasKey("LastPlayedLevel");
  const int n = hasLast ? GetNextSong(SecurePrefs::GetInt("LastPlayedLevel"), false) : 101;
  // With every level played there is nothing to search for, so `chapter` and `locked` are ignored.
  if (levelmax) return n;

  const int first = chapter == 0 ? 101 : chapter;
  std::optional<int> found;
  for (int album = first; !found && PianoAlbumConfig::GetConfig(album); ++album) {
    auto levels = infoList.find(album);
    // A search for locked levels also enters locked albums; a search for playable ones skips them.
    if (levels != infoList.end() && (locked || PianoAlbumConfig::GetConfig(album)->Unlock())) {
      for (int level : levels->second) {
        auto info = MusicList.find(level);
        if (info == MusicList.end() || !info->second.modeInfo) continue;
        const bool unlocked = info->second.modeInfo->unlock();
        if (locked ? !unlocked : (unlocked && !info->second.clear())) {
          found = level;
          break;
        }
      }
    }
    if (chapter != 0) break;  // only that album
  }
  if (found) return *found;
  // The song after the last played one is kept only if it lies in this album. For chapter 103, n =
  // 305 stays, while n = 205 gives 3 * 100 + 1 = 301.
  if (chapter != 0) return !hasLast || n / 100 + 100 != chapter ? (chapter % 100) * 100 + 1 : n;
  return locked ? 101 : n;
}
