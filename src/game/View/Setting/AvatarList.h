#pragma once
#include <memory>
#include <vector>

#include "UIList/UIComponent.h"
#include "View/Setting/SettingPanel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemInfoConfig;
class UIButton;

// The avatar panel: the avatars (the current one first) and the use button.
class AvatarList : public SettingPanel {
 public:
  static AvatarList* Instance;
  std::vector<const ItemInfoConfig*> avatarList;
  int selectedId = 0;
  engine::Text* describeText = nullptr;
  UIButton* btn = nullptr;
  bool Init = false;

  void OpenList();
  static void SetInfos();
  void ChangeClick();

 protected:
  void OnDestroy() override;
};

// One avatar of the panel's list.
class AvatarUnit : public UIComponent {
 public:
  engine::Image* img = nullptr;
  engine::Image* selected = nullptr;
  engine::Image* Lock = nullptr;
  int _id = 0;

  void OnInit() override;
  void SetData(int index) override;

 private:
  void Mark();
};
