#pragma once
#include <string>

// The song catalogue: every song level, its albums and the counters of played and cleared levels.
// One per engine; the launch sequence builds its contents.
class MusicManager {
 public:
  static MusicManager& Instance();

  // Levels whose normal record reads as played; raised by MusicModeInfo::SetPlayed.
  int levelconsume = 0;
  // Every level reads as played (set when the catalogue is built).
  bool levelmax = false;
  // Played levels with a normal best score above 0; raised by MusicModeInfo::SetScore.
  int levelclear = 0;

  // The region label of the installed song asset pack: the encrypted "AALabel", "All" for none.
  static std::string AALabel();
};
