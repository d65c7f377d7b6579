/*
 * Lists the song columns with the members they fill, built once on first use. The levelDegree
 * entry alone carries a third value, true, which has to survive any reordering.
 */
#include "Config/SongConfig.h"

const std::vector<ConfigColumn<SongConfig>>& SongConfig::Columns() {
  static const std::vector<ConfigColumn<SongConfig>> columns = {
      {"id", &SongConfig::id},
      {"song_name", &SongConfig::song_name},
      {"singer_name", &SongConfig::singer_name},
      {"song_cover", &SongConfig::song_cover},
      {"folderName", &SongConfig::folderName},
      {"song_filename", &SongConfig::song_filename},
      {"json_filename", &SongConfig::json_filename},
      {"levelDegree", &SongConfig::levelDegree, true},
      {"IsLocalFile", &SongConfig::IsLocalFile},
  };
  return columns;
}
