/*
 * Creates the rectangles, images, texts and shadows from which the play's templates are put
 * together. Node and Fill make a placed child object, and AddImage, AddText and Shade then add a
 * component to such an object.
 */
#include "View/PianoGame/PlayTemplateKit.h"

#include "engine/render/sprite_registry.h"
#include "engine/ui/graphic.h"

namespace PlayTemplateKit {

// With both anchors on one point, sizeDelta is the rectangle's real size, whatever the size of the
// parent.
engine::GameObject* Node(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 pivot) {
  auto* go = engine::GameObject::Create(name, parent);
  engine::RectTransform* rt = go->rectTransform();
  rt->set_anchorMin(anchor);
  rt->set_anchorMax(anchor);
  rt->set_pivot(pivot);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return go;
}

engine::GameObject* Fill(engine::Transform* parent, const std::string& name, float inset) {
  auto* go = engine::GameObject::Create(name, parent);
  engine::RectTransform* rt = go->rectTransform();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_pivot({0.5f, 0.5f});
  // The upper offsets are negated to move inwards: an inset of 10 in a parent 200 wide leaves 180.
  rt->set_offsetMin({inset, inset});
  rt->set_offsetMax({-inset, -inset});
  return go;
}

engine::Image* AddImage(engine::GameObject* go, const std::string& sprite, engine::Color tint, bool raycast) {
  auto* img = go->AddComponent<engine::Image>();
  // An empty name leaves the image without a sprite, and an unregistered one must pass the null
  // check before its border is read.
  if (!sprite.empty()) {
    auto s = engine::SpriteRegistry::Current().Find(sprite);
    img->set_sprite(s);
    if (s && !s->border().IsZero()) img->set_type(engine::Image::Type::Sliced);
  }
  img->set_color(tint);
  img->raycastTarget = raycast;
  return img;
}

engine::Text* AddText(engine::GameObject* go, const std::string& text, int size, engine::Color color,
                      engine::TextAnchor align) {
  auto* t = go->AddComponent<engine::Text>();
  t->set_text(text);
  t->set_fontSize(size);
  t->set_color(color);
  t->set_alignment(align);
  // Overflow both ways means that long text runs past its rectangle instead of wrapping or being
  // cut.
  t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
  t->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
  t->raycastTarget = false;
  return t;
}

void Shade(engine::GameObject* go, engine::Color color, engine::Vector2 distance) {
  auto* s = go->AddComponent<engine::Shadow>();
  s->effectColor = color;
  s->effectDistance = distance;
}

}  // namespace PlayTemplateKit
