/*
 * Answers region questions by comparing codes with fixed, case-sensitive lists. IsRegion adds IN
 * to the codes of IsRemoteRegion, and SongColumn repeats all ten, so a new region must be entered
 * in both lists.
 */
#include "View/Music/RegionCodes.h"

#include "Config/RegionLevelConfig.h"

bool RegionCodes::IsRegion(const std::string& code) { return code == "IN" || IsRemoteRegion(code); }

bool RegionCodes::IsRemoteRegion(const std::string& code) {
  for (const char* c : {"TH", "TR", "MX", "BR", "DE", "VN", "IT", "RU", "FR"})
    if (code == c) return true;
  return false;
}

// The pointer refers into the row itself, so it is valid just as long as the row is.
const std::string* RegionCodes::SongColumn(const RegionLevelConfig* row, const std::string& code) {
  if (!row) return nullptr;
  if (code == "TH") return &row->song_id_TH;
  if (code == "TR") return &row->song_id_TR;
  if (code == "MX") return &row->song_id_MX;
  if (code == "BR") return &row->song_id_BR;
  if (code == "DE") return &row->song_id_DE;
  if (code == "IN") return &row->song_id_IN;
  if (code == "VN") return &row->song_id_VN;
  if (code == "IT") return &row->song_id_IT;
  if (code == "RU") return &row->song_id_RU;
  if (code == "FR") return &row->song_id_FR;
  return nullptr;
}
