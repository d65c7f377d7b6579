// Templates of the reward popup and of one award item.
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/Reward/AwardItem.h"
#include "View/Reward/GetRewardView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The item carries two faces under one root: normalItem, a card with picture and count, and
// AvatarItem, a portrait on a gold circle that starts hidden. The AwardItem component goes on
// last, when the children already exist.
GameObject* BuildAwardItem(Transform* parent) {
  GameObject* root = Node(parent, "AwardItem", {0.5f, 0.5f}, {0, 0}, {130, 130});
  GameObject* normal = Stretch(GameObject::Create("normalItem", root->transform()));
  AddImage(normal, "ViewArt/card");
  ImageNode(normal->transform(), "AwardImage", "", {0.5f, 0.5f}, {0, 10}, {88, 88})->set_preserveAspect(true);
  ImageNode(normal->transform(), "CountBg", "ViewArt/pill", {0.5f, 0}, {0, 18}, {100, 34},
            Color{0.29f, 0.23f, 0.17f, 0.85f});
  Text* count = TextNode(normal->transform(), "Count", "x0", 26, Palette::White, {0.5f, 0}, {0, 19}, {120, 34});
  count->set_fontStyle(FontStyle::Bold);
  GameObject* ad = ImageNode(normal->transform(), "adSign", "Item/6001", {1, 1}, {-14, -14}, {34, 34})->gameObject();
  ad->SetActive(false);
  // Created after the picture and count so that its dark layer and tick cover them once it is
  // switched on.
  GameObject* mask = Stretch(GameObject::Create("Mask", normal->transform()));
  AddImage(mask, "ViewArt/card", Color{0, 0, 0, 0.45f});
  ImageNode(mask->transform(), "Tick", "ViewArt/tick", {0.5f, 0.5f}, {0, 8}, {56, 56});
  mask->SetActive(false);
  GameObject* avatar = Stretch(GameObject::Create("AvatarItem", root->transform()));
  AddImage(avatar, "Atlas/Common/circle", Palette::Gold);
  ImageNode(avatar->transform(), "AvatarImg", "", {0.5f, 0.5f}, {0, 0}, {116, 116});
  avatar->SetActive(false);
  // Passing true includes inactive objects, so the hidden ad sign, mask and avatar are covered
  // too. With raycasts off, these images do not catch touches meant for whatever lies behind the
  // item, such as the scrolling list.
  for (Image* img : root->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
  root->AddComponent<AwardItem>();
  return root;
}

// Optional parts (shine, paw, song cover, and the play, close and ad buttons) are built inactive.
// A fresh popup therefore shows just the panel with its title decoration and the closing text
// until other code switches the rest on.
GameObject* BuildGetRewardView(Transform* parent) {
  GameObject* root = ViewRoot(parent, "GetRewardView", 100);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->backLayerAlpha = 0.72f;
  setting->hideOnClickBack = true;
  setting->openSoundName = SoundEffectName::弹出奖励弹窗音效;

  GameObject* scroll = Node(root->transform(), "Scroll View", {0.5f, 0.5f}, {0, 40}, {620, 220});
  AddImage(scroll, "ViewArt/panel");
  // The shine behind the awards: over the panel's face, under its contents, and clipped inside the
  // panel's outline however far its rays reach as it grows.
  GameObject* shine = Stretch(GameObject::Create("EffectClip", scroll->transform()), 12);
  shine->AddComponent<RectMask2D>();
  // At 700 by 700 the effect is larger than the 620 by 220 panel, hence the clipping parent.
  GameObject* effect = Node(shine->transform(), "Effect", {0.5f, 0.5f}, {0, 0}, {700, 700});
  AddImage(Stretch(GameObject::Create("Rays", effect->transform())), "ViewArt/rays")->raycastTarget = false;
  ImageNode(effect->transform(), "Glow", "ViewArt/glow", {0.5f, 0.5f}, {0, 0}, {460, 460})->raycastTarget = false;
  auto* sparkles = GameObject::Create("Sparkles", effect->transform())->AddComponent<ParticleSystem>();
  // Activating the effect object does not start the particles by itself; they need an explicit
  // play.
  sparkles->main.playOnAwake = false;
  sparkles->main.startColor = Palette::Gold;
  effect->SetActive(false);
  auto* sr = scroll->AddComponent<ScrollRect>();
  sr->horizontal = false;
  GameObject* viewport = Stretch(GameObject::Create("Viewport", scroll->transform()));
  // The insets of 20 at the left, right and bottom and 62 at the top leave a window of 580 by 138
  // in the 620 by 220 panel. One row of 130-unit items fits, and the taller top margin keeps
  // awards clear of the title.
  viewport->rectTransform()->set_offsetMin({20, 20});
  viewport->rectTransform()->set_offsetMax({-20, -62});
  viewport->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", viewport->transform());
  RectTransform* crt = content->rectTransform();
  AcrossTop(crt, {0, 0});
  auto* grid = content->AddComponent<GridLayoutGroup>();
  // Four columns need 4 * 130 + 3 * 16 = 568 units, which fits the 580-unit window; a fifth would
  // need 714. Change the cell size, spacing or column count together with the panel width.
  grid->cellSize = {130, 130};
  grid->spacing = {16, 20};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = TextAnchor::UpperCenter;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  // Content height follows the number of rows, which gives the ScrollRect its range: five awards
  // make two rows, 2 * 130 + 20 = 280 units, more than the 138 visible.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  sr->content = crt;
  sr->viewport = viewport->rectTransform();

  ImageNode(scroll->transform(), "TitleRibbon", "ViewArt/ribbon", {0.5f, 1}, {0, 14}, {430, 128})->raycastTarget =
      false;
  Text* title = TextNode(scroll->transform(), "Title", "", 42, Palette::White, {0.5f, 1}, {0, 24}, {360, 70});
  title->set_fontStyle(FontStyle::Bold);
  Shade(title->gameObject(), {0.5f, 0.1f, 0.1f, 0.45f}, {0, -3});
  // The mask clips children of the title to its glyphs; showMaskGraphic keeps the glyphs
  // themselves drawn.
  title->gameObject()->AddComponent<Mask>()->showMaskGraphic = true;
  // The lines sit 200 units apart and are 165 wide, which leaves a gap of 35 between them in the
  // middle.
  for (auto [name, x] : {std::pair{"LineLeft", -100.f}, std::pair{"LineRight", 100.f}})
    ImageNode(scroll->transform(), name, "Atlas/Common/white", {0.5f, 0}, {x, 10}, {165, 4},
              Color{0.95f, 0.78f, 0.45f, 1})
        ->raycastTarget = false;

  GameObject* paw = ImageNode(scroll->transform(), "paw", "ViewArt/paw", {1, 0}, {-60, 60}, {90, 90})->gameObject();
  paw->SetActive(false);
  GameObject* cover = Node(scroll->transform(), "lilCover", {0.5f, 0.5f}, {0, -10}, {560, 220});
  ImageNode(cover->transform(), "CoverFrame", "ViewArt/card", {0, 0.5f}, {110, 0}, {200, 200});
  // A RawImage, because the cover arrives as a loaded texture and not as a named sprite. It is 16
  // units smaller than the frame in both directions, so a border of the card stays visible.
  auto* raw = Node(cover->transform(), "Cover", {0, 0.5f}, {110, 0}, {184, 184})->AddComponent<RawImage>();
  raw->raycastTarget = false;
  TextNode(cover->transform(), "SongName", "", 36, Palette::Ink, {0, 0.5f}, {400, 30}, {330, 56},
           TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  TextNode(cover->transform(), "SingerName", "", 28, Palette::Muted, {0, 0.5f}, {400, -24}, {330, 44},
           TextAnchor::MiddleLeft);
  cover->SetActive(false);
  UIButton* play = ButtonNode(scroll->transform(), "nextlevel", "Atlas/Common/btn_green", "TastDesc4", {0.5f, 0},
                              {0, -64}, {260, 90}, 40);
  play->gameObject()->SetActive(false);
  UIButton* close = ButtonNode(scroll->transform(), "closeBtn", "ViewArt/close", "", {1, 1}, {-12, -12}, {72, 72});
  // The button is off in two ways: showing it takes an active object, and making it respond also
  // takes interactable set to true.
  close->interactable = false;
  close->gameObject()->SetActive(false);

  GameObject* ad =
      ButtonNode(root->transform(), "Ad", "Atlas/Common/btn_purple", "", {0.5f, 0.5f}, {0, -420}, {300, 90})
          ->gameObject();
  ad->SetActive(false);

  Text* closeText =
      WordNode(root->transform(), "Text", "点击关闭", 32, Palette::White, {0.5f, 0.5f}, {0, -330}, {600, 60});
  Shade(closeText->gameObject(), {0, 0, 0, 0.4f}, {0, -2});
  GameObject* area = Node(closeText->transform(), "guide_area", {0.5f, 0.5f}, {0, 0}, {720, 160});
  // The clear image draws nothing but gives the button a surface to receive touches. At 720 by 160
  // it is larger than the 600 by 60 text, so a tap near the words counts as well.
  area->AddComponent<Image>()->set_color(Color::clear());
  area->AddComponent<UIButton>();

  auto* view = root->AddComponent<GetRewardView>();
  // The song cover becomes the first entry of rawImages, so code that fills covers by index
  // depends on this order.
  view->rawImages.push_back(raw);
  return root;
}

// Namespace-scope objects are constructed during static initialisation, so both builders are
// handed over with their paths without a call from elsewhere.
const TemplateRegistration kAwardItem(AwardItem::kPath, &BuildAwardItem);
const TemplateRegistration kReward(GetRewardView::kPath, &BuildGetRewardView);

}  // namespace
