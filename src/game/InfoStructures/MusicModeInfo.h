#pragma once
#include <string>

// The progress of one level in one mode. Holds only the level id and the mode number; every stored
// property reads or writes the encrypted store at once under "{level}_{mode}_..." (the weekly values
// under "{level}_week...", shared by both modes of a level).
class MusicModeInfo {
 public:
  MusicModeInfo(int difficultyNum, int mode);

  int difficultyNum = 0;
  std::string difficulty;  // word key: "difficulty_grade1", "difficulty_grade2" or "difficulty_grade3"
  int levelId = 0;
  int mode = 0;

  void SetId(int id) { levelId = id; }

  // Best score; above 0 once the level has been won. Setting a first score above 0 counts the level
  // as cleared in the catalogue.
  int score() const;
  void SetScore(int value);
  int stars() const;  // best stars, 0 to 3
  void SetStars(int value);
  int fullperfect() const;  // best combo grade: 0 none, 1 all combo, 2 all perfect
  void SetFullperfect(int value);
  int weekFullperfect() const;
  void SetWeekFullperfect(int value);
  // Started at least once; a level with a score reads (and is stored) as played.
  bool played() const;
  void SetPlayed(bool value);
  // Playable in this mode. Level 101 always is; the first level of an album becomes so once the main
  // task chain reaches that album's chapter; a level with a score is.
  bool unlock() const;
  void SetUnlock(bool value);
  int weekPoint() const;
  void SetWeekPoint(int value);
  int weekStars() const;
  void SetWeekStars(int value);

 private:
  std::string Key(const char* suffix) const;
};
