#pragma once
#include <string>
#include <vector>

#include "Main/UIView.h"
#include "View/SkinShop/SkinViewCalls.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class SkinItem;
class UIButton;

// The skin shop: the play-field skins as cells (the skin in use first, then the currency group with
// unlocked skins before locked ones), an info panel with the chosen skin's name, its requirements
// (currencies and chapter, ticked when met) or its description, and one button that unlocks the
// chosen skin (paying its currencies) and applies it, or applies an unlocked one.
class SkinShopView : public UIView, public ISkinShopView {
 public:
  static constexpr const char* kPath = "Prefab/View/SkinShop/SkinShopView";
  static constexpr const char* kCellPath = "Prefab/View/SkinShop/SkinItem";
  static SkinShopView* Instance;

  int selectedSkinId = 2001;
  engine::Text* cash = nullptr;
  engine::Text* diamond = nullptr;
  engine::Text* materials = nullptr;
  engine::Text* skinName = nullptr;
  engine::Text* GetBtnText = nullptr;
  engine::Text* totalCashSkin = nullptr;
  std::vector<engine::Transform*> requirementsTs;
  engine::GameObject* requirements = nullptr;
  engine::GameObject* description = nullptr;
  engine::Image* SkinBg = nullptr;
  std::vector<SkinItem*> skinItems;
  UIButton* confirmBtn = nullptr;
  engine::GameObject* BgClick = nullptr;
  bool couldUnlock = true;
  std::string alertStr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnChangeCurrency(ArgPtr arg);
  void ClickImage();
  void CloseSkinShop();
  void UseOrUnlock();

  // ISkinShopView
  int ChosenSkinId() const override { return selectedSkinId; }

 protected:
  void OnDestroy() override;

 private:
  void EnsureCells(size_t count);
  engine::RectTransform* cellParent_ = nullptr;
};
