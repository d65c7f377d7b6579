#pragma once
#include "Main/Award.h"
#include "engine/core/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One award tile of a time-limited pack: the item's icon and "X" and the count.
class BigPackItem : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/BigPackItem";
  engine::Image* img_icon = nullptr;
  engine::Text* countText = nullptr;
  int awardType = 0, awardID = 0, awardCount = 0;

  void Init(const Award& award);
};
