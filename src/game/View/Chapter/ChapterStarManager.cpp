#include "View/Chapter/ChapterStarManager.h"

#include <memory>

#include "Config/ChapterStarConfig.h"
#include "Config/PianoAlbumConfig.h"
#include "InfoStructures/MusicModeInfo.h"
#include "View/Music/MusicManager.h"
#include "engine/loop/engine_owned.h"
#include "engine/prefs/player_prefs.h"

ChapterStarManager* ChapterStarManager::inst = nullptr;

namespace {

// The best stars of a level's normal-mode record (0 when never won), in the difficulty the level
// plays; read from the stored record, so counting does not wait for the catalogue to be built.
int NormalStars(int levelId) { return MusicManager::Instance().NormalRecord(levelId).stars(); }

}  // namespace

void ChapterStarManager::Init() {
  engine::EngineOwned<ChapterStarManager, &ChapterStarManager::inst>::Make();
  inst->configIds = ChapterStarConfig::GetAllKeys();
}

void ChapterStarManager::CalculateAllStar() {
  AllStarsCount = 0;
  for (const auto& album : PianoAlbumConfig::GetAllConfigs())
    for (int i = 1; i <= album.albumlevel_maxnum; ++i) AllStarsCount += NormalStars(album.album_id % 100 * 100 + i);
}

bool ChapterStarManager::HasNoClaimed() {
  CalculateAllStar();
  for (int id : configIds) {
    const ChapterStarConfig* row = ChapterStarConfig::GetConfig(id);
    if (row && row->max_star_count <= AllStarsCount && !GetChapterStarClaimedState(id)) return true;
  }
  return false;
}

bool ChapterStarManager::GetChapterStarClaimedState(int id) {
  return engine::PlayerPrefs::GetBool(chapterStar + std::to_string(id), false);
}

void ChapterStarManager::SetChapterStarClaimed(int id) {
  engine::PlayerPrefs::SetBool(chapterStar + std::to_string(id), true);
}
