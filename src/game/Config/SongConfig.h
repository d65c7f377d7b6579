/*
 * Defines a song row whose id is a string, hence the std::string argument to ConfigTable.
 * IsLocalFile is text too, so it can't be tested as a bool; levelDegree is a list.
 */
#pragma once
#include <string>
#include <vector>

#include "Config/ConfigTable.h"

// One row of the table "Config_SO/SO_SongConfig".
class SongConfig : public ConfigTable<SongConfig, std::string> {
 public:
  static constexpr const char* kName = "SongConfig";
  std::string id;
  std::string song_name;
  std::string singer_name;
  std::string song_cover;
  std::string folderName;
  std::string song_filename;
  std::string json_filename;
  std::vector<std::string> levelDegree;
  std::string IsLocalFile;

  static const std::vector<ConfigColumn<SongConfig>>& Columns();
};

using SO_SongConfig = ConfigTable<SongConfig, std::string>;
