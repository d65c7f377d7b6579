#pragma once
#include <memory>
#include <string>
#include <vector>

#include "UIList/UIComponent.h"
#include "View/Setting/SettingPanel.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The country panel: every flag of the atlas "NationalFlag".
class CountryList : public SettingPanel {
 public:
  static std::vector<std::shared_ptr<engine::Sprite>>& countrys();
  bool Init = false;

  void InitNow();
  void OpenList();
  // A flag's two-letter country code.
  static std::string Code(const engine::Sprite& flag);
};

// One flag of the panel's list.
class CountryUnit : public UIComponent {
 public:
  engine::Image* img = nullptr;
  engine::Image* selected = nullptr;
  int _id = 0;
  std::string Name;

  void OnInit() override;
  void SetData(int index) override;

 private:
  void Mark();
};
