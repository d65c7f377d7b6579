#pragma once
#include "Main/UIView.h"
#include "View/Mail/MailViewCalls.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIButton;
class ViewCoinFlyEffect;

// The home overlay over the chapter room and the song list: the cash counter with its "+" (the shop),
// the avatar (the settings), and the buttons for mail, the daily sign-in, the street of chapters, the
// task list and energy. Creating it announces it to the tutorial and starts the launch-order queue of
// the popups shown after launch.
class MainView : public UIView, public IMailRedPoint {
 public:
  static constexpr const char* kPath = "Prefab/View/Main/MainView";
  static MainView* Instance;

  engine::Text* cash = nullptr;
  UIButton* cash_btn = nullptr;
  engine::Image* roleHead = nullptr;
  engine::Image* mail_redpoint = nullptr;
  engine::Image* chapter_red_point = nullptr;
  ViewCoinFlyEffect* cashFlyEffect = nullptr;
  engine::Sequence showSequence;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override;

  void OnClickCash();
  void OnClickMail();
  void OnClickDailyBonus();
  void OnClickChapter();
  void OnClickTask();
  void OnClickHp();
  void OnClickHpInfo() {}
  void RefreshHpRecoverInfo() {}
  void OnChangeCurrency(ArgPtr arg);
  void ShowAnim();
  void FeatureUnlockTest();
  void SetMailRedPoint(bool show) override;
  // The cash icon the song list's coins fly from.
  engine::Transform* CashIcon() const;

 protected:
  void OnDestroy() override;

 private:
  void SetCashText();
};
