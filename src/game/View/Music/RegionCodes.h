#pragma once
#include <string>

class RegionLevelConfig;

// The ten region codes of the song lists and their columns in the level override table.
struct RegionCodes {
  // One of TH, TR, MX, BR, DE, IN, VN, IT, RU, FR.
  static bool IsRegion(const std::string& code);
  // The codes whose remote list applies only under their own region label (all but IN).
  static bool IsRemoteRegion(const std::string& code);
  // The row's song column for the code; null when the row is null or the code is not a region.
  static const std::string* SongColumn(const RegionLevelConfig* row, const std::string& code);
};
