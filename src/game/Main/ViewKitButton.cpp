/*
 * Builds a tappable button in code: an image node with a UIButton on it and, when a word key is
 * given, a bold, faintly shadowed label centred on it.
 */
#include "Main/ViewKit.h"
#include "Tool/UIButton.h"

namespace ViewKit {

using namespace engine;

UIButton* ButtonNode(Transform* parent, const std::string& name, const std::string& sprite, const std::string& wordKey,
                     Vector2 anchor, Vector2 pos, Vector2 size, int fontSize) {
  GameObject* go = Node(parent, name, anchor, pos, size);
  AddImage(go, sprite);
  auto* button = go->AddComponent<UIButton>();
  if (!wordKey.empty()) {
    // The label is 16 narrower than the button: a width of 200 leaves 184 for the text.
    Text* label = WordNode(go->transform(), "Text", wordKey, fontSize, Palette::White, {0.5f, 0.5f}, {0, 2},
                           {size.x - 16, size.y});
    label->set_fontStyle(FontStyle::Bold);
    Shade(label->gameObject(), {0, 0, 0, 0.3f}, {0, -2});
  }
  button->AddBothBtnDownAndUp(false);
  return button;
}

}  // namespace ViewKit
