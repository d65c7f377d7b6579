/*
 * Turns a rank into reward-tier awards, and a score into a rank. A settlement first calls
 * GetLevelRanking or GetAlbumRanking, which share RankOn, then passes the rank to
 * GetBillboardAwards. One float carries both kinds of rank: from 1 up it is a place, from 0 to
 * below 1 a share of the field, and below 0 it means no rank, so no awards. GetRankLine uses the
 * same scale for its lines, which lets Meets compare the two directly.
 */
#include "View/Ranking/RankingSettlementHelper.h"

#include <charconv>

#include "Config/NumParse.h"
#include "Config/RankingAwardsConfig.h"
#include "View/Ranking/RankingBoards.h"
#include "View/Ranking/RankingManager.h"
#include "engine/device/log.h"
#include "engine/prefs/secure_prefs.h"

using namespace QuillmereBillboard;

float RankingSettlementHelper::GetRankLine(int idx) {
  switch (idx) {
    case 0:
      return 1;
    case 1:
      return 5;
    case 2:
      return 15;
    case 3:
      return 30;
    case 4:
      return 0.1f;
    case 5:
      return 0.3f;
    default:
      return 0;
  }
}

std::optional<std::vector<std::vector<int>>> RankingSettlementHelper::GetRankAwards(int RankId, int idx) {
  if (idx < 0 || idx > 5) return std::nullopt;
  const RankingAwardsConfig* row = nullptr;
  for (const RankingAwardsConfig& r : RankingAwardsConfig::GetAllConfigs())
    if (r.chart_id == RankId) {
      row = &r;
      break;
    }
  if (!row) return std::nullopt;
  const std::string* cells[] = {&row->rewards_ranking1, &row->rewards_ranking2, &row->rewards_ranking3,
                                &row->rewards_ranking4, &row->rewards_percent1, &row->rewards_percent2};
  try {
    return NumParse::IntArray2(*cells[idx]);
  } catch (const std::exception& e) {
    engine::Log::Error("reward tier " + std::to_string(idx) + " of board " + std::to_string(RankId) +
                       " is not a grid of item ids and counts: " + e.what());
    return std::nullopt;
  }
}

// Any place passes a percent line, but a share never passes a place line. Place 7 meets 0.3, 0.1,
// 30 and 15 and fails 5; share 0.2 meets 0.3 only.
bool RankingSettlementHelper::Meets(float rank, float line) {
  if (rank >= 1) return line < 1 || rank <= line;
  return line < 1 && rank <= line;
}

std::vector<Award>& RankingSettlementHelper::GetBillboardAwards(int RankId, float rank, std::vector<Award>& awards) {
  if (rank < 0) return awards;
  const std::string text = std::to_string(RankId);
  // An album board's id has zeros at positions 3 to 5: album 101 weekly gives "1010001".
  const bool album = text.size() >= 6 && text.compare(3, 3, "000") == 0;
  for (int idx = 5; idx >= 0; --idx) {
    const bool met = Meets(rank, GetRankLine(idx));
    // A tier flag records whether the last settlement of the board reached the tier.
    if (album) engine::SecurePrefs::SetInt(text + std::to_string(idx), met ? 1 : 0);
    // The lines tighten from tier 5 down to 0, so after one miss no later tier can be met.
    if (!met) break;
    auto grid = GetRankAwards(RankId, idx);
    if (!grid) {
      engine::Log::Error("board " + text + " has no awards for tier " + std::to_string(idx));
      continue;
    }
    for (const std::vector<int>& row : *grid) {
      if (row.size() < 2) continue;
      auto same = std::find_if(awards.begin(), awards.end(), [&](const Award& a) { return a.id == row[0]; });
      if (same != awards.end())
        *same = Award(AwardType::Currency, row[0], same->count + row[1], 0);
      else
        awards.emplace_back(AwardType::Currency, row[0], row[1], 0);
    }
  }
  return awards;
}

namespace {
template <class Board>
float RankOn(Board& board, int point) {
  RankingManager* m = RankingManager::Instance;
  const std::string self = m ? m->SelfUserInfo()->UserID : RankingBoards::PlayerIdentity().UserID;
  auto mine = std::find_if(board.Billboard.begin(), board.Billboard.end(),
                           [&](const auto& r) { return r.userInfo && r.userInfo->UserID == self; });
  // This changes the caller's board, so the player's older row cannot take a place ahead of the
  // new score.
  if (mine != board.Billboard.end()) board.Billboard.erase(mine);
  if (point <= 0) return -1;
  size_t index = board.Billboard.size();
  // Expects rows in falling order. Ties rank behind: 80 against 90, 80, 70 takes index 2, so place
  // 3.
  for (size_t i = 0; i < board.Billboard.size(); ++i)
    if (RankingBoards::Point(board.Billboard[i]) < point) {
      index = i;
      break;
    }
  const size_t place = index + 1;
  if (place <= 100) return static_cast<float>(place);
  return static_cast<float>(RankingManager::SelfRankingCalculate(point, 12));
}
}  // namespace

float RankingSettlementHelper::GetLevelRanking(LevelBillboard& board, int point) { return RankOn(board, point); }
float RankingSettlementHelper::GetAlbumRanking(AlbumBillboard& board, int point) { return RankOn(board, point); }

std::string RankingSettlementHelper::RankText(float rank) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rank);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
