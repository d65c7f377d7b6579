#pragma once
#include <vector>

#include "Main/UIView.h"
#include "engine/device/date_time.h"
#include "engine/loop/routine.h"

class DailyBonusItem;

// The seven-day sign-in page: the days of the current series, today's reward claimed by itself a
// moment after the page opens. The page is built when the view is made and again when it is shown
// on a later date than it was built for (the program kept running past midnight).
class DailyBonusView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/DailyBonus/DailyBonusView";
  static constexpr const char* kDayPath = "Prefab/View/DailyBonus/Day1";
  static DailyBonusView* Instance;

  std::vector<DailyBonusItem*> items;
  int startId = 101;
  bool playingAnim = false;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
  void OnClickBack() override;
  void InitPage();
  engine::Coroutine GetBonus();
  void ClosePanel();
  int GetItemIdx(DailyBonusItem* item) const;

 protected:
  void OnDestroy() override;

 private:
  engine::DateTime pageDate_;
};
