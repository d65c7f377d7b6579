#pragma once
#include <string>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// A section title of the shop: the section's word between two lines, and an optional countdown of
// the section cycle beside it.
class ShopColumnTitle : public engine::Component {
 public:
  static constexpr const char* kPath = "Prefab/View/Shop/ShopColumnTitle";

  engine::RectTransform* rect_lineL = nullptr;
  engine::RectTransform* rect_Text = nullptr;
  engine::RectTransform* rect_lineR = nullptr;
  engine::GameObject* img_time = nullptr;
  engine::Text* timeText = nullptr;
  engine::Text* titleText = nullptr;
  engine::RectTransform* my_Rt = nullptr;
  std::string title_key;
  bool openCount = false;

  engine::Text* TimeText() const { return timeText; }
  engine::GameObject* ImgTime() const { return img_time; }
  const std::string& TitleKey() const { return title_key; }

  void Init(const std::string& title);
  void OnRefresh();
  void OnFindChild();

 protected:
  void OnEnable() override;
};
