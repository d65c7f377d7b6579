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
};

using SO_PianoAlbumConfig = ConfigTable<PianoAlbumConfig, int>;
