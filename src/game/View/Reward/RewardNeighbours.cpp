/*
 * Null-tolerant calls from the reward view into the task, song and play singletons: when the
 * object behind an instance pointer is absent, a call returns a default or does nothing. The song
 * functions go from level id to music id and, for the two loaders, on to cover or clip info that
 * is handed to an asynchronous load.
 */
#include "View/Reward/RewardNeighbours.h"

#include "View/MainTask/MainTask.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/SettlementView.h"
#include "engine/core/game_object.h"

namespace RewardNeighbours {

// Reading consumes the flag, so a second call returns false until something sets it again.
bool TakeChapterComplete() {
  if (!MainTask::inst || !MainTask::inst->CompleteChapter) return false;
  MainTask::inst->CompleteChapter = false;
  return true;
}
int TaskChapter() { return MainTask::inst ? MainTask::inst->chapter : 101; }
bool SongTexts(int levelId, std::string* name, std::string* singer) {
  MusicInfo info = MusicManager::Instance().LevelIdToMusicInfo(levelId);
  // An empty musicId marks an unknown level; both output strings then keep their old contents.
  if (info.musicId.empty()) return false;
  *name = info.musicName;
  *singer = info.singerName;
  return true;
}

void LoadSongCover(int levelId, std::function<void(std::shared_ptr<engine::Texture>)> done) {
  MusicManager& songs = MusicManager::Instance();
  auto cover = songs.GetCoverInfo(songs.LevelIdToMusicInfo(levelId).musicId);
  // Without cover info, `done` is dropped uncalled, so a caller must not depend on it running.
  if (cover) songs.CoverLoader.LoadTextureAsync(cover, std::move(done));
}

void LoadSongClip(int levelId, std::function<void(engine::AudioClipPtr)> done) {
  MusicManager& songs = MusicManager::Instance();
  auto clip = songs.GetClipInfo(songs.LevelIdToMusicInfo(levelId).musicId);
  if (clip) songs.ClipLoader.LoadClipAsync(clip, std::move(done));
}
void SetCurrentLevel(int levelId) {
  if (PianoGameManager::Instance) PianoGameManager::Instance->SetNowSongLevelId(levelId);
}
void ShowSettlementEffect() {
  SettlementView* settlement = SettlementView::Instance;
  engine::GameObject* effect = settlement ? settlement->winEffect.Get() : nullptr;
  if (effect && !effect->activeSelf()) effect->SetActive(true);
}
void AllowSettlementButtons() {
  if (SettlementView* settlement = SettlementView::Instance) settlement->canclick = true;
}

}  // namespace RewardNeighbours
