// The album row's totals over its songs' saved progress, and its stored flags and counters.
#include <functional>
#include <string>

#include "Config/PianoAlbumConfig.h"
#include "View/Music/AlbumUnlock.h"
#include "View/Music/MusicManager.h"
#include "engine/prefs/secure_prefs.h"

namespace {

// Calls fn with the normal record of every level of the album; null for a level the catalogue lacks.
void EachLevel(const PianoAlbumConfig& album, const std::function<void(const MusicModeInfo*)>& fn) {
  const MusicManager& catalogue = MusicManager::Instance();
  for (int i = 1; i <= album.albumlevel_maxnum; ++i) {
    // The catalogue key packs the last two digits of the album id in front of the level number:
    // album 1003, level 7 gives 3 * 100 + 7 = 307. Level numbers start at 1, and a level above 99
    // would run into the next album's keys.
    auto it = catalogue.MusicList.find((album.album_id % 100) * 100 + i);
    // A level that is listed but has no modeInfo is passed as null too, so callbacks need just one
    // null check.
    fn(it != catalogue.MusicList.end() && it->second.modeInfo ? &*it->second.modeInfo : nullptr);
  }
}

// Adds up one getter of the record, chosen by member pointer; missing records and values of zero
// or less add nothing.
int Sum(const PianoAlbumConfig& album, int (MusicModeInfo::*value)() const) {
  int total = 0;
  EachLevel(album, [&](const MusicModeInfo* m) {
    if (m && (m->*value)() > 0) total += (m->*value)();
  });
  return total;
}

// Counts the levels where the chosen getter is above zero; a missing record adds 0.
int Count(const PianoAlbumConfig& album, int (MusicModeInfo::*value)() const) {
  int n = 0;
  EachLevel(album, [&](const MusicModeInfo* m) { n += m && (m->*value)() > 0; });
  return n;
}

// Folds the level grades into one: 0 if a level has grade 0 or no record, 2 if all are 2,
// otherwise 1. Grades 2, 1, 2 give 1, while 2, 0, 2 give 0.
int Grade(const PianoAlbumConfig& album, int (MusicModeInfo::*value)() const) {
  bool none = false, allPerfect = true;
  EachLevel(album, [&](const MusicModeInfo* m) {
    const int grade = m ? (m->*value)() : 0;
    none = none || grade == 0;
    allPerfect = allPerfect && grade == 2;
  });
  return none ? 0 : (allPerfect ? 2 : 1);
}

// Puts the album id first, so album 12 stores its challenge time under "12_ChallengeTime".
std::string Key(int albumId, const char* suffix) { return std::to_string(albumId) + suffix; }

}  // namespace

// A level counts as finished once its score is above zero.
int PianoAlbumConfig::finishLevelCount() const { return Count(*this, &MusicModeInfo::score); }
int PianoAlbumConfig::totalStarsCount() const { return Sum(*this, &MusicModeInfo::stars); }
int PianoAlbumConfig::totalPointsCount() const { return Sum(*this, &MusicModeInfo::score); }
int PianoAlbumConfig::totalWeekStarsCount() const { return Sum(*this, &MusicModeInfo::weekStars); }
int PianoAlbumConfig::totalWeekPointsCount() const { return Sum(*this, &MusicModeInfo::weekPoint); }
int PianoAlbumConfig::weekFinishLevelCount() const { return Count(*this, &MusicModeInfo::weekPoint); }
int PianoAlbumConfig::totalAchieveMent() const { return Grade(*this, &MusicModeInfo::fullperfect); }
int PianoAlbumConfig::weekAchieveMent() const { return Grade(*this, &MusicModeInfo::weekFullperfect); }

int PianoAlbumConfig::ChallengeTime() const { return engine::SecurePrefs::GetInt(Key(album_id, "_ChallengeTime")); }
// Can be const because the value lives in the preferences, not in this object.
void PianoAlbumConfig::SetChallengeTime(int value) const {
  engine::SecurePrefs::SetInt(Key(album_id, "_ChallengeTime"), value);
}
int PianoAlbumConfig::ChallengeWeekTime() const {
  return engine::SecurePrefs::GetInt(Key(album_id, "_ChallengeWeekTime"));
}
void PianoAlbumConfig::SetChallengeWeekTime(int value) const {
  engine::SecurePrefs::SetInt(Key(album_id, "_ChallengeWeekTime"), value);
}

bool PianoAlbumConfig::Unlock() const { return AlbumUnlock::Get(album_id); }
void PianoAlbumConfig::SetUnlock(bool value) const { AlbumUnlock::Set(album_id, value); }
