#pragma once
#include <vector>

#include "Main/UIView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class UIButton;

// The choice among three variants of one furniture piece or one clothing item of the room's
// character. Opened with an IntArrayArg {item id, kind (1 furniture, 2 clothing), from a task (1) or a
// bubble (0)[, task id]}. The room shows each variant live; OK stores the choice, cancel (only from
// a bubble) restores the stored one.
class SkinSelectView : public UIView {
 public:
  static constexpr const char* kPath = "Prefab/View/Room/SkinSelectView";

  std::vector<engine::Image*> icons;    // img_icon_0..2
  std::vector<engine::Image*> selects;  // img_select_0..2
  std::vector<engine::Image*> items;    // btn_Image_0..2
  int skinType = 1;
  int skinID = 0;
  int skinMainTaskID = 0;
  int selectIndex = 0;
  int saveIndex = 0;
  int uiSelectIndex = -1;
  bool oringinMainTask = false;
  UIButton* btn_cancel = nullptr;
  UIButton* btn_ok = nullptr;
  engine::Text* title = nullptr;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override;
  void OnHide() override {}
  void OnClickBack() override;

  void OnClickSkin(int index);
  void OnClickCancel();
  void OnClickOK();

  // The sprite path of a variant picture (button i of the item in chapter `chapter`); empty: none.
  static std::string VariantPath(int kind, int id, int button, int chapter);

 private:
  void Raise(int button, bool up);
};
