#pragma once
#include <string>

#include "UIList/UIComponent.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the mail list: the send date, the title (shortened with "..." to 230 units), the
// new mark, the unread background and the gift box (closed while awards wait, open once claimed).
class MailItem : public UIComponent {
 public:
  int idx = 0;
  engine::Text* dateText = nullptr;
  engine::Text* titleText = nullptr;
  engine::GameObject* alertImg = nullptr;
  engine::GameObject* unreadBg = nullptr;
  engine::Image* giftBox = nullptr;
  engine::Tween tw;

  void OnInit() override;
  void SetData(int index) override;
  void Click();

  // Shows `title` in `text`, cut to its first n characters and "..." (n from 10 down) while wider
  // than `width`.
  static void FitTitle(engine::Text* text, const std::string& title, float width = 230);
};
