#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_PianoAlbumConfig".
class PianoAlbumConfig : public ConfigTable<PianoAlbumConfig, int> {
 public:
  static constexpr const char* kName = "PianoAlbumConfig";
  int album_id = 0;
  std::string album_name;
  std::string album_cover;
  int albumlevel_maxnum = 0;
  int OrderPowerConsume = 0;
  std::vector<int> unlock_cost;
  std::string album_reward1;
  std::string album_reward2;
  std::string album_reward3;

  static const std::vector<ConfigColumn<PianoAlbumConfig>>& Columns();

  // Totals of the saved progress over the album's levels (normal records; a level the song catalogue
  // lacks counts as 0 and as grade 0).
  int finishLevelCount() const;      // levels with a score above 0
  int totalStarsCount() const;       // sum of stars
  int totalPointsCount() const;      // sum of scores
  int totalWeekStarsCount() const;   // sum of this week's stars
  int totalWeekPointsCount() const;  // sum of this week's points
  int weekFinishLevelCount() const;  // levels with week points above 0
  // 0 when a level has no combo grade, 2 when every level is all perfect, else 1.
  int totalAchieveMent() const;
  int weekAchieveMent() const;  // the same over this week's grades

  // Hard-mode plays in the album (encrypted "{id}_ChallengeTime"), and this week's.
  int ChallengeTime() const;
  void SetChallengeTime(int value) const;
  int ChallengeWeekTime() const;
  void SetChallengeWeekTime(int value) const;
  // The album is unlocked (plain "{id}_Unlock"); album 101 is stored as unlocked when read.
  bool Unlock() const;
  void SetUnlock(bool value) const;
};

using SO_PianoAlbumConfig = ConfigTable<PianoAlbumConfig, int>;
