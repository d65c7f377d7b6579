#pragma once
// The reward tiers of the boards and the settlement of the all-time boards at the end of each
// fourteen-day period (the weekly boards are settled by RankingManager::ClearDataPoint).
#include <optional>
#include <string>
#include <vector>

#include "Main/Award.h"
#include "View/Ranking/QuillmereBillboard.h"
#include "engine/device/date_time.h"

class RankingSettlementHelper {
 public:
  // 26 February 2024, a Monday: the origin of the fourteen-day periods.
  static engine::DateTime StartDate() { return engine::DateTime(2024, 2, 26); }

  static void CountTotalSettlementAwards();
  // Tiers 0..5: places 1, 5, 15, 30, then the top 10 % and 30 %; any other index 0.
  static float GetRankLine(int idx);
  // The tier's award grid (rows of item id and count) from the reward table; none for an index
  // outside 0..5, a board without a reward row or an empty cell.
  static std::optional<std::vector<std::vector<int>>> GetRankAwards(int RankId, int idx);
  // Walks the tiers from the widest and adds the awards of those met (same ids summed); sets the
  // album tier flags. Returns the list.
  static std::vector<Award>& GetBillboardAwards(int RankId, float rank, std::vector<Award>& awards);
  // The rank `point` takes on the given board (the player's own row removed first).
  static float GetLevelRanking(QuillmereBillboard::LevelBillboard& levelWeekBillboardData, int point);
  static float GetAlbumRanking(QuillmereBillboard::AlbumBillboard& albumWeekBillboardData, int point);
  // Whether a rank value meets a tier line.
  static bool Meets(float rank, float line);
  // A rank as invariant text ("7", "0.25").
  static std::string RankText(float rank);
};
