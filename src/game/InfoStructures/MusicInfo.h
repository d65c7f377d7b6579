#pragma once
#include <optional>
#include <string>

#include "InfoStructures/MusicModeInfo.h"

// One song level of the catalogue: the song's identity and texts from the song table, the level it
// occupies, and its progress in the normal and (when the song has a third difficulty) the hard mode.
class MusicInfo {
 public:
  std::string musicId;    // the song table's id
  int levelId = 0;        // (album id mod 100) * 100 + position, positions from 1
  std::string musicName;  // shown verbatim
  std::string singerName;
  std::string coverFile;  // song_cover + ".jpg"
  std::string style;
  std::string musicFile;  // song_filename + ".mp3"
  std::string unlockType;
  std::string folderName;  // the song's folder on the song server
  std::string json_mmxl;
  std::string ex_level = "Easy";
  std::string ex_state;
  std::optional<MusicModeInfo> modeInfo;  // absent only in the empty record of an unknown level
  std::optional<MusicModeInfo> hardMode;

  // The normal record's best score is above 1.
  bool clear() const;
  // Makes the level playable in the normal mode; the first level of an album also unlocks the album.
  // The argument is not used.
  void Unlock(bool unlockHard);
  // The lower-cased title or singer contains the lower-cased text.
  bool Contain(const std::string& text) const;
};
