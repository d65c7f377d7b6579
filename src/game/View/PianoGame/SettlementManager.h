#pragma once
#include <vector>

#include "Event/IArg.h"
#include "InfoStructures/MusicModeInfo.h"

// The settlement service. It keeps nothing between calls: every operation is static.
class SettlementManager {
 public:
  // Switches the touch effect back on, ends the play's run and its time count, hides the play view
  // and the prepare overlay and opens the settlement view with `arg` (a SettlementMassage).
  static void OpenSettlement(ArgPtr arg);
  // Keeps the record's best score, stars and combo mark at their maximum against the score bar.
  static void SaveUserPoints(MusicModeInfo info, int comboStatus);
  // The same with the values given.
  static void SaveBest(MusicModeInfo info, int point, int stars, int comboStatus);
  // The hard mode's record keeping for the current level (its leaderboard steps run only while the
  // leaderboard service runs).
  static void HardModeCheckPoint();

  // The combo mark of a song: 0 with any miss, 2 when every perfect was in one unbroken run of
  // perfects (and no other judgement broke it), else 1.
  static int ComboStatus(int missCount, int perfectCount, int perfectcombo);
  // The score in percent of the maximum, rounded to the nearest integer with halves to even; 0 when
  // the maximum is 0 or less.
  static int ScorePercent(int point, int maxPoint);
  // The values a count-up to `target` shows: 0, then steps of 100 while more than 500 remain, of 10
  // while more than 100 remain, then of 1, ending exactly at the target (a target of 0 or less: {0}).
  static std::vector<int> CountUpValues(int target);
};
