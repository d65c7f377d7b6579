#pragma once
#include "UIList/UIComponent.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class MainTaskConfig;
class UIButton;

// One open task of the task list: title, icon and price in music coins. Its pay button pays for the
// task (or opens the shortfall popup), completes it once the coins have landed and then brings the
// room step of its type: the three-way choice for furniture and clothing, the cleaning, the
// character's dirt, or the chapter's start or end.
class MainTaskItem : public UIComponent {
 public:
  int index = -1;
  const MainTaskConfig* config = nullptr;
  engine::Text* taskName = nullptr;
  engine::Text* taskCost = nullptr;
  engine::Image* taskIcon = nullptr;
  UIButton* btn = nullptr;
  engine::Image* btnImg = nullptr;
  engine::Text* showText = nullptr;
  engine::Image* coinImg = nullptr;
  engine::GameObject* obj_light = nullptr;
  engine::ParticleSystem* star = nullptr;
  engine::Tween tweenerStar;

  void OnInit() override;
  void SetData(int idx) override;
  void OnRefresh();
  // The pay button: pays (or opens the shortfall popup) and, once paid, completes the task.
  void OnClickOther();
  // The room step of a cleaning, furniture or clothing task.
  static void OpenSkinSelectView(int taskId);
  // The room step of a character-dirt task.
  static void CleanRoleDirty(int taskId);
  // The icon path of a task row in chapter `chapter` (empty: the template's icon stays).
  static std::string IconPath(const MainTaskConfig& row, int chapter);

 protected:
  void OnDisable() override;

 private:
  void StartSparkle();
  static void Complete(int taskId);
};
