#pragma once
#include "Config/PayConfig.h"
#include "Event/IArg.h"
#include "engine/core/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIButton;

// The monthly card's cell in the shop: days left, the daily awards, the stack of cards (out of 2),
// the price and the buy button, greyed while two cards are stacked.
class MonthlyPack : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/MonthlyPackContent";

  engine::Text* daysText = nullptr;
  engine::Text* dailyDiamondText = nullptr;
  engine::Text* dailySecondText = nullptr;
  UIButton* btn_buy = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* stackText = nullptr;
  engine::Image* img_icon = nullptr;
  engine::Text* totalValueText = nullptr;
  engine::Text* buyDiamondText = nullptr;
  engine::Text* adText = nullptr;
  engine::GameObject* obj_maskParent = nullptr;
  PayConfig config;

  void Init();
  void OnClickBuy();
  void OnPayFinish(ArgPtr arg);

  // The stack count shown for the days left: 2 above 30 days, else 1.
  static int StackCount(int days) { return days > 30 ? 2 : 1; }

 private:
  void ShowBuyState();
  void WriteBuyDiamonds();
  bool listening_ = false;
};
