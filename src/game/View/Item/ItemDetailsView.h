#pragma once
#include "Main/UIView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIButton;

// A small popup with an item's name, description and icon; opened with an IntArrayArg whose first
// value is the item id.
class ItemDetailsView : public UIView {
 public:
  static ItemDetailsView* Inst;
  static constexpr const char* kPath = "Prefab/View/Item/ItemDetailsView";

  UIButton* btn_close = nullptr;
  engine::Image* img_icon = nullptr;
  engine::Text* title = nullptr;
  engine::Text* description = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;

 protected:
  void OnDestroy() override;
};
