/*
 * Turns a level's progress properties into reads and writes of the encrypted store, with no copy
 * kept in the object. The level id must be set before any property is used, since it begins every
 * key. The played and unlock reads can also write: they derive a missing flag from the score or
 * the task chapter and store it. The score and played setters update the shared catalogue counters
 * as well.
 */
#include "InfoStructures/MusicModeInfo.h"

#include "Base/NeighbourCalls.h"
#include "View/Music/MusicManager.h"
#include "engine/prefs/secure_prefs.h"

using engine::SecurePrefs;

MusicModeInfo::MusicModeInfo(int difficultyNum_, int mode_) : difficultyNum(difficultyNum_), mode(mode_) {
  difficulty = mode <= 0 ? "difficulty_grade1" : (mode == 1 ? "difficulty_grade2" : "difficulty_grade3");
}

std::string MusicModeInfo::Key(const char* suffix) const {
  // Level 205 in mode 1 gives "205_1_score"; the empty suffix gives "205_1", which holds the
  // unlock flag.
  return std::to_string(levelId) + "_" + std::to_string(mode) + suffix;
}

int MusicModeInfo::score() const { return SecurePrefs::GetInt(Key("_score")); }
void MusicModeInfo::SetScore(int value) {
  // The old score is read before the write below, so only the step from zero to a positive score
  // is counted.
  if (value > 0 && score() <= 0) ++MusicManager::Instance().levelclear;
  SecurePrefs::SetInt(Key("_score"), value);
}

int MusicModeInfo::stars() const { return SecurePrefs::GetInt(Key("_stars")); }
void MusicModeInfo::SetStars(int value) { SecurePrefs::SetInt(Key("_stars"), value); }

int MusicModeInfo::fullperfect() const { return SecurePrefs::GetInt(Key("_fullperfect")); }
void MusicModeInfo::SetFullperfect(int value) { SecurePrefs::SetInt(Key("_fullperfect"), value); }

int MusicModeInfo::weekFullperfect() const { return SecurePrefs::GetInt(Key("_weekfullperfect")); }
void MusicModeInfo::SetWeekFullperfect(int value) { SecurePrefs::SetInt(Key("_weekfullperfect"), value); }

bool MusicModeInfo::played() const {
  const std::string key = Key("_played");
  int stored = SecurePrefs::GetInt(key);
  // A level once won counts as played, also for progress saved before this key existed.
  if (score() > 0 && stored == 0) {
    SecurePrefs::SetInt(key, 1);
    stored = 1;
  }
  return stored == 1;
}

void MusicModeInfo::SetPlayed(bool value) {
  MusicManager& catalogue = MusicManager::Instance();
  // The comparison has to come before the store is written. Since played() turns a won level into
  // a played one, setting true on such a level adds nothing to the counter. The report below goes
  // out on every call, changed or not.
  if (value != played()) ++catalogue.levelconsume;
  NeighbourCalls::ReportUserProperty("level_expend_1", std::to_string(catalogue.levelconsume));
  SecurePrefs::SetInt(Key("_played"), value ? 1 : 0);
}

bool MusicModeInfo::unlock() const {
  if (levelId == 101) return true;  // the first level is always playable; nothing is stored for it
  const std::string key = Key("");
  int stored = SecurePrefs::GetInt(key);
  const bool firstOfAlbum = levelId % 100 == 1;
  // For level 301 the chapter needed is 301 / 100 + 100 = 103. Once stored, the flag no longer
  // depends on the chapter, but clearing it on a level with a score lasts only until the next
  // read.
  if ((score() > 0 || (firstOfAlbum && NeighbourCalls::TaskChapter() >= levelId / 100 + 100)) && stored == 0) {
    SecurePrefs::SetInt(key, 1);
    stored = 1;
  }
  return stored == 1;
}
void MusicModeInfo::SetUnlock(bool value) { SecurePrefs::SetInt(Key(""), value ? 1 : 0); }

int MusicModeInfo::weekPoint() const { return SecurePrefs::GetInt(std::to_string(levelId) + "_weekPoint"); }
void MusicModeInfo::SetWeekPoint(int value) { SecurePrefs::SetInt(std::to_string(levelId) + "_weekPoint", value); }

int MusicModeInfo::weekStars() const { return SecurePrefs::GetInt(std::to_string(levelId) + "_weekStars"); }
void MusicModeInfo::SetWeekStars(int value) { SecurePrefs::SetInt(std::to_string(levelId) + "_weekStars", value); }
