#pragma once
#include <string>

#include "UIList/UIComponent.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIButton;

// One language of the language panel's list; the row id is the list index.
class LanguageUIItem : public UIComponent {
 public:
  engine::Text* text = nullptr;
  engine::Image* img = nullptr;
  engine::GameObject* tick = nullptr;
  UIButton* btn = nullptr;
  int index = 0;

  void OnInit() override;
  void SetData(int i) override;
  // Shows the tick exactly on the current language.
  void OnChange();
  void OnChangeLanguage();

 private:
  std::string enumName_;
};
