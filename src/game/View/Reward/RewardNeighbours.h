#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {
class Texture;
}

// What the reward view asks of the home, song and play subsystems. Each call says what it does.
namespace RewardNeighbours {

// MainTask.inst.CompleteChapter: reads and clears the chapter-complete flag (false without main tasks).
bool TakeChapterComplete();
// MainTask.inst.chapter (101 without main tasks).
int TaskChapter();
// The song of a level: name and singer (false when the catalogue has no such level).
bool SongTexts(int levelId, std::string* name, std::string* singer);
// Starts the loads of the level's cover and audio; each callback runs on arrival.
void LoadSongCover(int levelId, std::function<void(std::shared_ptr<engine::Texture>)> done);
void LoadSongClip(int levelId, std::function<void(engine::AudioClipPtr)> done);
// PianoGameManager: the level the next play starts.
void SetCurrentLevel(int levelId);
// The settlement: its effect object shown, and its buttons allowed again.
void ShowSettlementEffect();
void AllowSettlementButtons();

}  // namespace RewardNeighbours
