// Template of the street of chapters.
#include "Main/GameArt.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "View/Chapter/ChapterArt.h"
#include "View/Chapter/StreetDrag.h"
#include "View/Chapter/StreetView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;

// Builds the street behind, the info card over it and the corner buttons last. The card starts
// invisible and carries sample text such as "1".
GameObject* BuildStreetView(Transform* parent) {
  GameArt::Register();
  ChapterArt::Register();
  GameObject* root = ViewRoot(parent, "StreetView", 40);
  GameObject* panel = Stretch(GameObject::Create("panel", root->transform()));
  AddImage(panel, "Street/sky");
  GameObject* street = Stretch(GameObject::Create("street", panel->transform()));
  // The street fits one screen, so it does not drag.
  street->AddComponent<StreetDrag>()->InputDrag = false;
  // The height of 1280 is ten repeats of the 128-unit road picture, so the dashes end on a whole
  // tile.
  ImageNode(street->transform(), "road", "Street/road", {0.5f, 0}, {0, 640}, {150, 1280})->set_type(Image::Type::Tiled);
  ImageNode(street->transform(), "grass", "", {0.5f, 0}, {0, 60}, {720, 120}, Color::Hex(0x9CCC65));
  struct HouseSpec {
    Vector2 pos, size;
  };
  // The card opens below and right of a house, so every house stands high enough for it.
  const HouseSpec houses[3] = {{{-175, -190}, {280, 250}}, {{175, 110}, {280, 320}}, {{-175, 430}, {270, 350}}};
  // The name serves as both node name and sprite key, so a fourth house would also need a
  // "house_3" sprite in ChapterArt. Labels count from 1: house_0 shows "1".
  for (int i = 0; i < 3; ++i) {
    const std::string name = "house_" + std::to_string(i);
    Image* house = ImageNode(street->transform(), name, "Street/" + name, {0.5f, 0.5f}, houses[i].pos, houses[i].size);
    house->gameObject()->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);
    Text* label =
        TextNode(house->transform(), "Text", std::to_string(i + 1), 40, Palette::White, {0.5f, 1}, {0, -30}, {80, 60});
    label->set_fontStyle(FontStyle::Bold);
    Shade(label->gameObject(), {0, 0, 0, 0.4f});
    // Lets a click on the number reach the house button beneath it.
    label->raycastTarget = false;
  }

  // A direct child of the root and not of the street, so dragging or scaling the street doesn't
  // move or resize it.
  GameObject* card = Node(root->transform(), "chapterInfo", {0.5f, 0.5f}, {0, 0}, {360, 440});
  card->AddComponent<CanvasGroup>();
  card->AddComponent<TipClose>();
  AddImage(Stretch(GameObject::Create("back", card->transform())), "Street/card");
  GameObject* number = Node(card->transform(), "Chapter", {0, 1}, {62, -58}, {84, 84});
  ImageNode(number->transform(), "chapterColor", "Atlas/Common/circle", {0.5f, 0.5f}, {0, 0}, {84, 84});
  // A faint dark copy, 2 right and 3 down, serves as the number's shadow. It is a separate text,
  // so a new number has to be set on both.
  TextNode(number->transform(), "Text_back", "1", 50, Color{0, 0, 0, 0.25f}, {0.5f, 0.5f}, {2, -3}, {84, 84})
      ->set_fontStyle(FontStyle::Bold);
  TextNode(number->transform(), "Text", "1", 50, Palette::White, {0.5f, 0.5f}, {0, 0}, {84, 84})
      ->set_fontStyle(FontStyle::Bold);
  Text* name =
      TextNode(card->transform(), "Name", "", 32, Palette::Ink, {0, 1}, {225, -58}, {240, 60}, TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  ImageNode(card->transform(), "HeadBack", "Atlas/Common/circle", {0.5f, 0.5f}, {0, 20}, {200, 200},
            Color{1, 0.95f, 0.85f, 1});
  // An empty node with no graphic of its own; it only reserves a place in front of the round
  // backing.
  Node(card->transform(), "Head", {0.5f, 0.5f}, {0, -40}, {180, 180});
  GameObject* slider = Node(card->transform(), "Slider", {0.5f, 0}, {0, 118}, {290, 26});
  AddImage(slider, "ViewArt/bar_back");
  Image* handle = AddImage(Stretch(GameObject::Create("handle", slider->transform()), 3), "Atlas/Common/white");
  // Progress is shown by the fill amount, from one end of the bar, while the rectangle keeps its
  // size with a margin of 3 inside the bar.
  handle->set_type(Image::Type::Filled);
  handle->set_fillMethod(Image::FillMethod::Horizontal);
  handle->set_fillOrigin(0);
  UIButton* enter = ButtonNode(card->transform(), "Button", "Atlas/Common/white", "", {0.5f, 0}, {0, 56}, {220, 72});
  Text* label = TextNode(enter->transform(), "Text", "", 34, Palette::White, {0.5f, 0.5f}, {0, 2}, {210, 70});
  label->set_fontStyle(FontStyle::Bold);
  label->raycastTarget = false;
  // Takes nearly the same place as the enter button (y 60 against 56), so the two are meant to be
  // shown in turn.
  ImageNode(card->transform(), "Lock", "Street/lock", {0.5f, 0}, {0, 60}, {76, 76});
  // Leaves the enter button as the card's only click target. It has to follow the last graphic
  // added to the card, or later ones would keep their own setting.
  for (Graphic* g : card->GetComponentsInChildren<Graphic>(true))
    if (g->gameObject() != enter->gameObject()) g->raycastTarget = false;
  // Hides the whole card through its group while its object stays active.
  card->GetComponent<CanvasGroup>()->alpha = 0;

  UIButton* star = ButtonNode(root->transform(), "chapterStar", "ChapterStar/star", "", {1, 1}, {-70, -90}, {100, 100});
  // The dot overlaps the star button's corner, so it must not take the button's clicks.
  ImageNode(star->transform(), "star_red_point", "Atlas/Common/circle", {1, 1}, {-12, -12}, {28, 28},
            Color::Hex(0xE53935))
      ->raycastTarget = false;
  ButtonNode(root->transform(), "return", "ViewArt/back", "", {0, 1}, {70, -90}, {90, 90});
  // Added last, when the named nodes of the street, card and buttons are in place.
  root->AddComponent<StreetView>();
  return root;
}

// Ties the builder to the view's path. The art is registered in the builder instead of here,
// because ChapterArt::Register works on the current engine's registry.
const TemplateRegistration kStreet(StreetView::kPath, &BuildStreetView);

}  // namespace
