// Releasing song audio that has not been in use for a while.
#include "Base/CoroutineManager.h"
#include "Main/AudioManager.h"
#include "View/Music/MusicManager.h"
#include "View/PianoGame/PianoGameManager.h"
#include "engine/loop/time.h"
#include "engine/prefs/player_prefs.h"

// A clip counts as in use if it belongs to the selected level, to the game's next song (0 means
// none) or to the background music now playing.
bool MusicManager::IsUse(const std::string& musicId) const {
  auto selected = MusicList.find(engine::PlayerPrefs::GetInt("SelectedLevel", 101));
  if (selected != MusicList.end() && selected->second.musicId == musicId) return true;
  if (PianoGameManager::Instance && PianoGameManager::Instance->_nextSong != 0) {
    auto next = MusicList.find(PianoGameManager::Instance->_nextSong);
    if (next != MusicList.end() && next->second.musicId == musicId) return true;
  }
  if (AudioManager::inst && AudioManager::inst->backMusic) {
    const engine::AudioClipPtr& playing = AudioManager::inst->backMusic->clip();
    // Without the test for null, a player that holds no clip would match a song whose lookup gives
    // null.
    if (playing && playing == ClipLoader.GetClip(musicId)) return true;
  }
  return false;
}

void MusicManager::SetUseTime(const std::string& id, float time) { _clipUseTimeDictionary[id] = time; }

std::optional<float> MusicManager::TryGetClipLastUseTime(const std::string& musicId) const {
  auto it = _clipUseTimeDictionary.find(musicId);
  if (it == _clipUseTimeDictionary.end()) return std::nullopt;
  return it->second;
}

bool MusicManager::NeedRelease(const std::string& musicId) const {
  std::optional<float> last = TryGetClipLastUseTime(musicId);
  // A song with no recorded time is not due. One recorded at 100 s stays at 110 s exactly and is
  // due just after.
  return last && engine::Time::realtimeSinceStartup() - *last > RELEASE_TIME;
}

void MusicManager::Release(const MusicClipInfo& info) {
  ClipLoader.Release(info.MusicId);
  // Dropping the time makes later checks pass over this song until SetUseTime records it again.
  _clipUseTimeDictionary.erase(info.MusicId);
}

void MusicManager::OpenSmartRelease() {
  // The previous loop is stopped first, so repeated calls do not leave two running.
  if (CoroutineManager::inst) CoroutineManager::inst->StopCoroutine(releaseRoutine_);
  releaseRoutine_ = CoroutineManager::StartInvoke(ReleaseLogic());
}

engine::Coroutine MusicManager::ReleaseLogic() {
  co_await engine::WaitForSeconds{0.5f};
  while (true) {
    // The list is filled once and then reused; while the catalogue has no clips yet it stays
    // empty, and the next pass tries again.
    if (relese_clipInfos.empty())
      for (const auto& [id, info] : _clipInfos) relese_clipInfos.push_back(info);
    for (const auto& info : relese_clipInfos)
      if (!IsUse(info->MusicId) && NeedRelease(info->MusicId)) Release(*info);
    // A clip that finished loading 5 s before a check survives it and goes at the next one, about
    // 65 s old.
    co_await engine::WaitForSeconds{AUTO_CHECK_DELAY};
  }
}
