#include "View/Reward/RewardNeighbours.h"

#include "View/MainTask/MainTask.h"

// The song catalogue's loaders, the play state and the settlement are built by their own
// subsystems; until they are in the build these calls answer neutrally.

namespace RewardNeighbours {

bool TakeChapterComplete() {
  if (!MainTask::inst || !MainTask::inst->CompleteChapter) return false;
  MainTask::inst->CompleteChapter = false;
  return true;
}
int TaskChapter() { return MainTask::inst ? MainTask::inst->chapter : 101; }
bool SongTexts(int, std::string*, std::string*) { return false; }
void LoadSongCover(int, std::function<void(std::shared_ptr<engine::Texture>)>) {}
void LoadSongClip(int, std::function<void(engine::AudioClipPtr)>) {}
void SetCurrentLevel(int) {}
void ShowSettlementEffect() {}
void AllowSettlementButtons() {}

}  // namespace RewardNeighbours
