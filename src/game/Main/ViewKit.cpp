/*
 * Assembles view templates from game objects in layers: the node functions create a placed
 * rectangle and hand it to the functions that add an image or text to an existing object. Scroll
 * areas and view roots are built on the same stretching helper, and a scroll list is a scroll area
 * whose content is pinned and given a UIList. Sprites are all looked up through one function,
 * which picks the source by the path's prefix.
 */
#include "Main/ViewKit.h"

#include "Main/GameArt.h"
#include "Main/ViewSetting.h"
#include "Tool/WordLanguage.h"
#include "UIList/UIList.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"

namespace ViewKit {

using namespace engine;

// With both anchors at one point, the size delta is the plain size. An anchor of {0.5, 1},
// position {0, -50} and height 100 put the top edge exactly on the parent's top.
GameObject* Node(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = go->rectTransform();
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  rt->set_pivot({0.5f, 0.5f});
  rt->set_anchoredPosition(pos);
  rt->set_sizeDelta(size);
  return go;
}

GameObject* Stretch(GameObject* go, float inset) {
  RectTransform* rt = go->rectTransform();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_pivot({0.5f, 0.5f});
  rt->set_anchoredPosition({0, 0});
  // Between spread anchors the delta is relative to the parent's size: an inset of 10 gives -20,
  // so a parent 720 wide leaves 700.
  rt->set_sizeDelta({-2 * inset, -2 * inset});
  return go;
}

std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
  if (path.empty()) return nullptr;
  // Searching backwards from position 0 matches the prefix only. These paths go to the registry,
  // after GameArt has registered its sprites.
  if (path.rfind("Atlas/", 0) == 0) {
    GameArt::Register();
    return SpriteRegistry::Current().Find(path);
  }
  return GameArt::AtlasSprite(path);
}

Image* AddImage(GameObject* go, const std::string& sprite, Color tint) {
  auto* img = go->AddComponent<Image>();
  // Without a sprite the image is still added and tinted, so callers always get a component.
  if (auto s = Sprite(sprite)) {
    img->set_sprite(s);
    if (!s->border().IsZero()) img->set_type(Image::Type::Sliced);
  }
  img->set_color(tint);
  return img;
}

Image* ImageNode(Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor, Vector2 pos,
                 Vector2 size, Color tint) {
  return AddImage(Node(parent, name, anchor, pos, size), sprite, tint);
}

Text* AddText(GameObject* go, const std::string& text, int size, Color color, TextAnchor align) {
  auto* t = go->AddComponent<Text>();
  t->set_text(text);
  t->set_fontSize(size);
  t->set_color(color);
  t->set_alignment(align);
  // Texts take no raycasts, so a label does not catch the presses meant for the button under it.
  t->raycastTarget = false;
  return t;
}

Text* TextNode(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
               Vector2 anchor, Vector2 pos, Vector2 rectSize, TextAnchor align) {
  return AddText(Node(parent, name, anchor, pos, rectSize), text, size, color, align);
}

void Localise(Text* text, const std::string& key) {
  // The key is handed over as the text itself, so it is set before WordLanguage is added.
  text->set_text(key);
  text->gameObject()->AddComponent<WordLanguage>();
}

Text* WordNode(Transform* parent, const std::string& name, const std::string& key, int size, Color color,
               Vector2 anchor, Vector2 pos, Vector2 rectSize, TextAnchor align) {
  Text* t = TextNode(parent, name, "", size, color, anchor, pos, rectSize, align);
  Localise(t, key);
  return t;
}

void Shade(GameObject* go, Color color, Vector2 distance) {
  auto* s = go->AddComponent<Shadow>();
  s->effectColor = color;
  s->effectDistance = distance;
}

GameObject* ViewRoot(Transform* parent, const std::string& name, int sortingOrder) {
  GameObject* go = Stretch(GameObject::Create(name, parent));
  auto* canvas = go->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = sortingOrder;
  go->AddComponent<CanvasGroup>();
  go->AddComponent<ViewSetting>();
  return go;
}

// The content is returned with its default rectangle and becomes a child of the viewport, whose
// mask cuts off what lies outside.
RectTransform* ScrollArea(GameObject* scroll, bool horizontal) {
  auto* sr = scroll->AddComponent<ScrollRect>();
  sr->horizontal = horizontal;
  sr->vertical = !horizontal;
  scroll->AddComponent<Image>()->set_color(Color::clear());
  GameObject* viewport = Stretch(GameObject::Create("Viewport", scroll->transform()));
  viewport->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", viewport->transform());
  sr->content = content->rectTransform();
  sr->viewport = viewport->rectTransform();
  return sr->content;
}

UIList* ScrollList(GameObject* scroll, bool horizontal) {
  RectTransform* crt = ScrollArea(scroll, horizontal);
  // Anchors and pivot share the top left corner, so position {0, 0} shows the start of the list
  // whatever the content's size.
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({0, 1});
  crt->set_pivot({0, 1});
  crt->set_anchoredPosition({0, 0});
  auto* list = crt->gameObject()->AddComponent<UIList>();
  // The content's parent is the viewport that ScrollArea created, which makes the cast valid.
  list->ViewPort = static_cast<RectTransform*>(crt->parent());
  list->StartAxis = horizontal ? UIList::Axis::Horizontal : UIList::Axis::Vertical;
  return list;
}

// The anchored position is left as it is. Under a parent 720 wide, {-40, 100} gives a strip 680
// wide and 100 high.
void AcrossTop(RectTransform* rt, Vector2 sizeDelta) {
  rt->set_anchorMin({0, 1});
  rt->set_anchorMax({1, 1});
  rt->set_pivot({0.5f, 1});
  rt->set_sizeDelta(sizeDelta);
}

}  // namespace ViewKit
