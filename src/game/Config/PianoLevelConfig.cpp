/*
 * Maps the eleven level columns to members of the row. The six levelrewards entries cover
 * ordinary, challenge and ranking, each with and without "once"; they are all strings with nearly
 * equal names, so a swapped pair would compile and exchange the rewards without an error from the
 * compiler.
 */
#include "Config/PianoLevelConfig.h"

const std::vector<ConfigColumn<PianoLevelConfig>>& PianoLevelConfig::Columns() {
  static const std::vector<ConfigColumn<PianoLevelConfig>> columns = {
      {"level_id", &PianoLevelConfig::level_id},
      {"level_album_id", &PianoLevelConfig::level_album_id},
      {"song_id", &PianoLevelConfig::song_id},
      {"levelrewards_once_ordinary", &PianoLevelConfig::levelrewards_once_ordinary},
      {"levelrewards_ordinary", &PianoLevelConfig::levelrewards_ordinary},
      {"levelrewards_once_challenge", &PianoLevelConfig::levelrewards_once_challenge},
      {"levelrewards_challenge", &PianoLevelConfig::levelrewards_challenge},
      {"levelrewards_once_ranking", &PianoLevelConfig::levelrewards_once_ranking},
      {"levelrewards_ranking", &PianoLevelConfig::levelrewards_ranking},
      {"HomeGuide_Activate", &PianoLevelConfig::HomeGuide_Activate},
      {"Difficulty", &PianoLevelConfig::Difficulty},
  };
  return columns;
}
