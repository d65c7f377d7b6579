#pragma once
#include "Main/UIView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIButton;

// The shortfall popup: names the currency the player lacks and offers a way to get it: the shop at
// its diamond or cash section, or, for music coins, the newest song to play. Opened with a
// BalanceViewArg.
class CoinBalanceView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Main/CoinBalanceView";

  UIButton* closeBtn = nullptr;
  UIButton* playBtn = nullptr;
  engine::Text* playText = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;
  engine::GameObject* levelBlock = nullptr;
  engine::Text* levelText = nullptr;
  bool jumpTo = false;  // the popup sent the player to the shop

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;
  void OnClickBack() override;

  void OnClickPlay();
  void OnClickClose();

 private:
  void ToShop(int section);
};
