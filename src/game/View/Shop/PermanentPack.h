#pragma once
#include <string>

#include "Config/PayConfig.h"
#include "Event/IArg.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A permanent pack of section 106: two awards (diamonds and a second one) bought in the store as
// often as the player likes.
class PermanentPack : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/PermanentPack";
  engine::Image* img_icon = nullptr;
  engine::Text* diamondText = nullptr;
  engine::Text* secondText = nullptr;
  engine::Image* img_bottom = nullptr;
  engine::Text* priceText = nullptr;
  PayConfig config;

  void Init(const std::string& price, const PayConfig& c);
  void OnClickPay();
  void PaySuccess(ArgPtr irg);
};
