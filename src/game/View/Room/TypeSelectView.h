#pragma once
#include <map>
#include <vector>

#include "Main/UIView.h"
#include "View/Room/ITypeSelectView.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Transform;
}  // namespace engine

// The room's edit mode: furniture mode puts a bubble over every furniture piece already in the room,
// character mode one beside the character for every unlocked clothing item; a bubble opens the
// three-way choice of its item. Opened with an IntArg mode (1 furniture, 2 character).
class TypeSelectView : public UIView, public ITypeSelectView {
 public:
  static constexpr const char* kPath = "Prefab/View/Room/TypeSelectView";
  static constexpr const char* kBubblePath = "Prefab/View/Room/TypeBubble";

  engine::Image* BtnImg1 = nullptr;
  engine::Image* BtnBg1 = nullptr;
  engine::Image* mid1 = nullptr;
  engine::Image* BtnImg2 = nullptr;
  engine::Image* BtnBg2 = nullptr;
  engine::Image* mid2 = nullptr;
  int skinType = 1;
  std::vector<engine::GameObject*> bubbleList;
  std::map<int, engine::GameObject*> bubblesDic;
  engine::Transform* bubble_parent = nullptr;
  engine::CanvasGroup* bubble_parent_canvas = nullptr;
  engine::Tween twBtn1, twBtn2;
  std::map<int, engine::GameObject*> bubbleFuenitureDic;
  std::map<int, engine::GameObject*> bubbleClothDic;
  engine::Tween tweener;

  void OnInit() override;
  void OnShow(ArgPtr arg) override;
  void OnRefresh() override {}
  void OnHide() override;
  void OnClickBack() override { OnClickReturn(); }
  int SkinType() const override { return skinType; }

  void OnClickTypeSelect(int mode);
  void ShowFurnitureBubble();
  void ShowClothBubble();
  void RecycleBubble();
  void OnClickFurnitureBubble(int id);
  void OnClickClothBubble(int id);
  void OnClickReturn();

 private:
  engine::GameObject* TakeBubble(const std::string& picture, engine::Transform* follow);
  void FadeBubbles();
};
