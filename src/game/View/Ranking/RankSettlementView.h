#pragma once
// The reward tiers of the leaderboard the player looks at ("Prefab/View/Ranking/RankSettlementView",
// opened with an IntArrayArg {album id} or {album id, level id}): the six tiers with their awards
// and states, the sum of the awards reached, the player's rank and the time left in the period.
// Each tier is a RankSettlementItem; "RankAchieveView" is a tips panel with a close button.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Main/UIView.h"
#include "engine/device/date_time.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class AwardItem;

class RankSettlementItem : public engine::Component {
 public:
  engine::Text* Title = nullptr;
  engine::Image* bg = nullptr;
  std::vector<AwardItem*> awardItems;
  engine::Image* statusImg = nullptr;
  std::string settlement_id;
  std::vector<std::vector<int>> awardStr;
  float rankLine = 0;

  void OnShow(const std::string& id, const std::vector<std::vector<int>>& awards, float rank);
  void Refresh(ArgPtr arg);

 protected:
  void Awake() override;
};

class RankSettlementView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Ranking/RankSettlementView";
  static RankSettlementView* Instance;

  // Award id -> summed count over the reached tiers, in the order the ids were first added.
  std::vector<std::pair<int, int>> CurrentAwardDictionary;
  int RankId = 0;
  std::vector<RankSettlementItem*> awardItems;
  std::vector<AwardItem*> myAwardItems;
  engine::Text* ViewTitle = nullptr;
  engine::Text* userRanking = nullptr;
  engine::Text* leftTime = nullptr;
  engine::GameObject* None = nullptr;
  engine::GameObject* Reset = nullptr;
  engine::RectTransform* count_Down = nullptr;
  engine::RectTransform* scrollRt = nullptr;
  engine::CanvasGroup* Awards = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override {}
  void AvailableAwards();
  void GetTime();
  void OnClickClose();
  void AddReached(int id, int count);

  // The rank text for a rank value (see the view's rules); and the two countdown texts.
  static std::string RankText(float r);
  static std::string WeekLeft(const engine::DateTime& now);
  static std::string PeriodLeft(const engine::DateTime& now);
};

class RankAchieveView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Ranking/RankAchieveView";
  void OnInit() override;
  void OnShow(ArgPtr arg) override { UIView::OnShow(arg); }
  void OnRefresh() override {}
  void OnHide() override {}
  void OnClickClose();
};
