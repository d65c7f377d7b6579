#pragma once
#include <memory>

#include "Config/PayConfig.h"
#include "Event/IArg.h"
#include "engine/core/component.h"
#include "engine/device/date_time.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
struct EventListener;
class UIButton;

// A time-limited pack of section 102: a big cell listing its awards as tiles, bought once in the
// store; once bought (plain "already_buy<id>") it leaves the shop for good. While "finish_datetime<id>"
// lies in the future the pack waits behind a countdown.
class ShopPackItem : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/ShopPackItem";

  engine::Text* titleText = nullptr;
  engine::Image* img_bigIcon = nullptr;
  engine::GameObject* img_offbg = nullptr;
  engine::Text* offText = nullptr;
  engine::GameObject* img_hand = nullptr;
  engine::RectTransform* t_parent_packitem = nullptr;
  engine::GameObject* img_time_bg = nullptr;
  engine::Text* timeText = nullptr;
  UIButton* btn_buy = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* orginPriceText = nullptr;
  engine::GameObject* img_line = nullptr;
  PayConfig _config;
  engine::TimeSpan timeSpan;

  void Init(const PayConfig& config);
  void InitCreate();
  void OnClickPay();
  void PaySuccess(ArgPtr iArg);
  void OnPayLastAnim();
  void RefreshTime();

  static std::string BoughtKey(int id) { return "already_buy" + std::to_string(id); }
  // "{0}{1}:{2}{3}" for a daily pack; "{0}{1}h:{2}{3}m" under a day, else "{0}d{1}{2}h" for a periodic one.
  static std::string TimerText(const engine::TimeSpan& left, bool daily);

 private:
  void StopTick();
  engine::GameObject* tick_ = nullptr;
};
