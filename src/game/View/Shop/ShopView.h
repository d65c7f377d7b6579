#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "Main/UIView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ShopColumnTitle;
class UIButton;
class ViewCoinFlyEffect;

// The shop screen: the monthly card, the time-limited packs, the small-cell sections 101 and 104 and
// the permanent packs stacked under their titles in one vertical scroll area, with the cash and
// diamond balances in a header. Opened with an IntArg section id it scrolls that section's title
// to 20 units below the top (a section without a title stays at the top).
class ShopView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/ShopView";
  static ShopView* Inst;

  engine::RectTransform* rect_Content = nullptr;
  engine::Text* diamondText = nullptr;
  engine::Text* cashText = nullptr;
  engine::Text* titleText = nullptr;
  UIButton* btn_hide = nullptr;
  engine::GameObject* img_underLight = nullptr;
  std::unordered_map<std::string, engine::RectTransform*> JumpTarget;
  int showCount = 0;
  ViewCoinFlyEffect* DiaMandCoinFlyEffect = nullptr;
  ViewCoinFlyEffect* MoneyCoinFlyEffect = nullptr;
  std::vector<ShopColumnTitle*> titles;
  engine::RectTransform* Mask_top = nullptr;
  engine::RectTransform* Mask_top_point = nullptr;
  engine::RectTransform* Mask_bottom = nullptr;
  engine::RectTransform* Mask_bottom_point = nullptr;
  engine::RectTransform* top = nullptr;
  engine::RectTransform* cash = nullptr;
  engine::RectTransform* diamond = nullptr;
  engine::RectTransform* title = nullptr;
  engine::RectTransform* scrollview = nullptr;
  std::string timeRefresh;

  void OnInit() override;
  void OnShow(ArgPtr iArg) override;
  void OnRefresh() override {}
  void OnHide() override;
  void OnClickHide();
  void OnChangeCurrency(ArgPtr arg);
  const std::vector<ShopColumnTitle*>& Titles() const { return titles; }

  // "{0}:{1}h {2}{3}m" under a day, else "{0}:{1}d {2}{3}h", with `label` first.
  static std::string CycleText(const std::string& label, int days, int hours, int minutes);
  // Ten coins of currency 1001 (diamonds) or 1002 (cash) fly from `from` to the header; each
  // arriving coin plays its sound.
  static void FlyCoins(int currency, engine::GameObject* from);

 protected:
  void OnDestroy() override;

 private:
  void FitScreen();
  void Build();
  ShopColumnTitle* AddTitle(int section);
  void WriteCycle(ShopColumnTitle* t);
  void JumpTo(int section);
};
