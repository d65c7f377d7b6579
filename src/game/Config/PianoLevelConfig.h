/*
 * Declares a level row that refers to its album by the int level_album_id, the same type as
 * album_id in PianoAlbumConfig, and to its song by text. The six reward members are unparsed
 * strings.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_PianoLevelConfig".
class PianoLevelConfig : public ConfigTable<PianoLevelConfig, int> {
 public:
  static constexpr const char* kName = "PianoLevelConfig";
  int level_id = 0;
  int level_album_id = 0;
  std::string song_id;
  std::string levelrewards_once_ordinary;
  std::string levelrewards_ordinary;
  std::string levelrewards_once_challenge;
  std::string levelrewards_challenge;
  std::string levelrewards_once_ranking;
  std::string levelrewards_ranking;
  int HomeGuide_Activate = 0;
  int Difficulty = 0;

  static const std::vector<ConfigColumn<PianoLevelConfig>>& Columns();
};

using SO_PianoLevelConfig = ConfigTable<PianoLevelConfig, int>;
