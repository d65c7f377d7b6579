// Templates of the chapter-star rewards and of one milestone row.
#include "Main/GameArt.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Chapter/ChapterArt.h"
#include "View/Chapter/ChapterStarItem.h"
#include "View/Chapter/ChapterStarView.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;

// Shared by the row and the list's cell size, so both change together.
constexpr float kRowWidth = 600, kRowHeight = 150;

// The child names are the paths ChapterStarItem::OnInit looks up ("Mask", "Text_1",
// "award_0/Text", "point", "lightbg"); a renamed child would leave its member null.
GameObject* BuildChapterStarItem(Transform* parent) {
  GameArt::Register();
  ChapterArt::Register();
  GameObject* root = Node(parent, "ChapterStarItem", {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
  // The look of NotComplete, the state a new item starts in.
  AddImage(root, "ChapterStar/选项框_不可领取");
  root->AddComponent<UIButton>();
  GameObject* light = Stretch(GameObject::Create("lightbg", root->transform()), -6);
  AddImage(light, "ChapterStar/glow")->raycastTarget = false;
  light->SetActive(false);
  // The same colour UpdateState uses for NotComplete, which it doesn't set on a new item.
  ImageNode(root->transform(), "point", "Atlas/Common/circle", {0, 0.5f}, {70, 0}, {104, 104},
            Color{228 / 255.f, 212 / 255.f, 187 / 255.f, 66 / 255.f});
  ImageNode(root->transform(), "star", "ChapterStar/star", {0, 0.5f}, {70, 10}, {76, 76});
  Text* progress = TextNode(root->transform(), "Text_1", "0/0", 26, Palette::Ink, {0, 0.5f}, {70, -44}, {120, 34});
  progress->set_fontStyle(FontStyle::Bold);
  for (int i = 0; i < 3; ++i) {
    // The icons stand at x 210, 340 and 470, with no sprite until SetData picks one. The count is
    // a child of its icon, so hiding the icon hides the count too.
    Image* award =
        ImageNode(root->transform(), "award_" + std::to_string(i), "", {0, 0.5f}, {210 + i * 130.f, 8}, {88, 88});
    award->set_preserveAspect(true);
    Text* count = TextNode(award->transform(), "Text", "", 26, Palette::Ink, {0.5f, 0}, {0, -16}, {120, 32});
    count->set_fontStyle(FontStyle::Bold);
  }
  // Made after the other parts because it covers the row once claimed; hidden until then.
  GameObject* mask = Stretch(GameObject::Create("Mask", root->transform()));
  AddImage(mask, "ViewArt/card", Color{0.29f, 0.23f, 0.17f, 0.35f});
  ImageNode(mask->transform(), "Tick", "ViewArt/tick", {1, 0.5f}, {-60, 0}, {64, 64});
  mask->SetActive(false);
  // Only the root takes hits, so the whole row acts as one button. The loop runs after the last
  // child is made, and the argument true brings in the hidden mask and its tick.
  for (Graphic* g : root->GetComponentsInChildren<Graphic>(true))
    if (g->gameObject() != root) g->raycastTarget = false;
  // Added once the button and children it looks up exist.
  root->AddComponent<ChapterStarItem>();
  return root;
}

// The art is registered in each builder, since either template may be built first; a repeated call
// to ChapterArt::Register returns at once.
GameObject* BuildChapterStarView(Transform* parent) {
  GameArt::Register();
  ChapterArt::Register();
  GameObject* root = ViewRoot(parent, "ChapterStarView", 60);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;
  ImageNode(root->transform(), "panel", "ViewArt/panel", {0.5f, 0.5f}, {0, 0}, {660, 1000});
  GameObject* header =
      ImageNode(root->transform(), "header", "ViewArt/ribbon", {0.5f, 0.5f}, {0, 470}, {520, 110})->gameObject();
  WordNode(header->transform(), "Title", "ChapterStar_Title", 40, Palette::White, {0.5f, 0.5f}, {0, 6}, {480, 70})
      ->set_fontStyle(FontStyle::Bold);
  GameObject* layout = Node(root->transform(), "layout", {0.5f, 0.5f}, {0, -30}, {kRowWidth + 20, 860});
  // The list lives on "layout/content": its own scroll view inside the layout.
  GameObject* content = Stretch(GameObject::Create("content", layout->transform()));
  UIList* list = ScrollList(content, false);
  // The layout is 20 wider than a row, so a left padding of 10 centres the rows. Rows repeat every
  // 164 units, 150 plus the spacing of 14.
  list->CellSize = {kRowWidth, kRowHeight};
  list->Spacing = {0, 14};
  list->Padding.Left = 10;
  list->Padding.Top = 10;
  list->Padding.Bottom = 20;
  // ChapterStarView::OnInit finds the close button by this name.
  ButtonNode(root->transform(), "hide", "ViewArt/close", "", {0.5f, 0.5f}, {290, 470}, {76, 76});
  root->AddComponent<ChapterStarView>();
  return root;
}

// The list asks for its rows by this same path constant, so builder and user can't drift apart.
const TemplateRegistration kItem(ChapterStarItem::kPath, &BuildChapterStarItem);
const TemplateRegistration kView(ChapterStarView::kPath, &BuildChapterStarView);

}  // namespace
