#pragma once
#include <string>

#include "Main/UIView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class UIButton;

// The purchase popup: energy for diamonds (up to 10 purchases a day, the very first one free), or a
// pack of one booster. Opened without an argument for energy, with a StringArrayArg ("Booster", id)
// for a booster.
class PurchaseView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Main/PurchaseView";
  static constexpr const char* kCountKey = "HPpurchaseTime";

  engine::RectTransform* contentBg = nullptr;
  UIButton* hideBtn = nullptr;
  engine::Text* title = nullptr;
  UIButton* purchase = nullptr;
  engine::Image* purchaseImg = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* diamond = nullptr;
  engine::GameObject* hpPanel = nullptr;
  engine::Text* hpCount = nullptr;
  engine::Text* hpAmount = nullptr;
  engine::GameObject* boosterPanel = nullptr;
  engine::Text* boosterTitle = nullptr;
  engine::Image* boosterIcon = nullptr;
  engine::Text* boosterCount = nullptr;
  engine::Text* boosterDescription = nullptr;
  std::string purchaseType;
  int boosterId = 0;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnHide() override;
  void OnClickBack() override { OnClickHide(); }

  void OnClickPurchase();
  void OnClickHide();
  void OnChangeCurrency(ArgPtr arg);

 private:
  void ShowEnergy();
  void ShowBooster(int id);
  bool busy_ = false;  // a purchase is being paid: a second tap waits for it
};
