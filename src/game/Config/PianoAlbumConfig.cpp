/*
 * Binds the nine table-backed members of the album row. The progress totals, hard-mode counts and
 * unlock state declared in the same class are methods over saved data, not cells, and so have no
 * entry here.
 */
#include "Config/PianoAlbumConfig.h"

const std::vector<ConfigColumn<PianoAlbumConfig>>& PianoAlbumConfig::Columns() {
  static const std::vector<ConfigColumn<PianoAlbumConfig>> columns = {
      {"album_id", &PianoAlbumConfig::album_id},
      {"album_name", &PianoAlbumConfig::album_name},
      {"album_cover", &PianoAlbumConfig::album_cover},
      {"albumlevel_maxnum", &PianoAlbumConfig::albumlevel_maxnum},
      {"OrderPowerConsume", &PianoAlbumConfig::OrderPowerConsume},
      {"unlock_cost", &PianoAlbumConfig::unlock_cost},
      {"album_reward1", &PianoAlbumConfig::album_reward1},
      {"album_reward2", &PianoAlbumConfig::album_reward2},
      {"album_reward3", &PianoAlbumConfig::album_reward3},
  };
  return columns;
}
