// Templates of the task list: the popup with its music coin counter, progress bar and list, the task
// item, the next-chapter row, the bar's handle and bubble and the flying music coin.
#include "Effect/MeshEffects.h"
#include "Effect/ViewCoinFlyEffect.h"
#include "Main/TapSink.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Main/BackKey.h"
#include "View/Main/HomeArt.h"
#include "View/MainTask/MainTaskItem.h"
#include "View/MainTask/MainTaskNextItem.h"
#include "View/MainTask/MainTaskView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using namespace ViewKit;

// Shared by the task row, its glow and the list's cell size, so that the three stay in step.
constexpr float kItemWidth = 580, kItemHeight = 150;

// Builds the glow for both kinds of row. MainTaskItem and MainTaskNextItem look it up as
// "obj_light/星星", so these two names must stay as they are.
void Sparkle(Transform* parent) {
  GameObject* light = Node(parent, "obj_light", {0.5f, 0.5f}, {0, 0}, {kItemWidth, kItemHeight});
  AddImage(light, "Atlas/MainTask/light", Color{1, 1, 1, 0.35f})->raycastTarget = false;
  GameObject* fx = Node(light->transform(), "星星", {1, 0.5f}, {-100, 20}, {10, 10});
  auto* ps = fx->AddComponent<ParticleSystem>();
  // Neither plays by itself nor loops: StartTaskSparkle does the restarting.
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  ps->main.duration = 0.6f;
  ps->main.startLifetime = MinMaxCurve(0.6f);
  ps->main.startSpeed = MinMaxCurve(40.f, 90.f);
  ps->main.startSize = MinMaxCurve(8.f, 14.f);
  ps->main.startColor = Color::Hex(0xFFE08A);
  // No steady stream, just 8 particles at time 0. They live 0.6 s, so each burst has faded well
  // before the next restart 2.216 s later.
  ps->emission.rateOverTime = MinMaxCurve(0.f);
  ps->emission.bursts = {{0, 8}};
  ps->shape.angle = 180;
  ps->renderer.sortingOrder = 52;
  // Hidden until a row turns it on: a task row when it is affordable, the next-chapter row at each
  // refresh.
  light->SetActive(false);
}

// The child names and their nesting are what MainTaskItem::OnInit searches for, such as
// "purchase/Text" and "iconBack/icon". A renamed node leaves that member null and its part of the
// row unfilled.
GameObject* BuildMainTaskItem(Transform* parent) {
  HomeArt::Register();
  GameObject* root = Node(parent, "MainTaskItem", {0.5f, 0.5f}, {0, 0}, {kItemWidth, kItemHeight});
  root->AddComponent<CanvasGroup>();
  AddImage(Stretch(GameObject::Create("bg", root->transform()), 4), "Atlas/MainTask/item_bg")->raycastTarget = false;
  Sparkle(root->transform());
  GameObject* back = Node(root->transform(), "iconBack", {0, 0.5f}, {80, 0}, {120, 120});
  AddImage(back, "Atlas/MusicList/cover_frame")->raycastTarget = false;
  // Starts without a sprite; OnRefresh loads one, and if the task has no icon path the image stays
  // as it is.
  ImageNode(back->transform(), "icon", "", {0.5f, 0.5f}, {0, 0}, {104, 104})->raycastTarget = false;
  TextNode(root->transform(), "name", "", 30, Palette::Ink, {0, 0.5f}, {270, 0}, {230, 110}, TextAnchor::MiddleLeft);
  UIButton* pay =
      ButtonNode(root->transform(), "purchase", "Atlas/Common/btn_green", "", {1, 0.5f}, {-100, 0}, {170, 84}, 32);
  Text* cost = TextNode(pay->transform(), "Text", "", 34, Palette::White, {0.5f, 0.5f}, {20, 0}, {90, 60});
  cost->set_fontStyle(FontStyle::Bold);
  ImageNode(pay->transform(), "Image", "Atlas/Item/1003", {0.5f, 0.5f}, {-42, 0}, {50, 50})->raycastTarget = false;
  // Lies over the same button as the price and coin, so it starts hidden; SetData shows one or the
  // other.
  Text* free = TextNode(pay->transform(), "showText", "", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {160, 60});
  free->gameObject()->SetActive(false);
  // Added last, when the children that OnInit looks up are in place.
  root->AddComponent<MainTaskItem>();
  return root;
}

GameObject* BuildHandle(Transform* parent) {
  HomeArt::Register();
  GameObject* go = Node(parent, "handle", {0, 0.5f}, {0, 0}, {6, 36});
  AddImage(go, "Atlas/MainTask/handle")->raycastTarget = false;
  return go;
}

// The icon starts empty, so whoever creates a bubble has to give it a sprite.
GameObject* BuildTaskBubble(Transform* parent) {
  HomeArt::Register();
  GameObject* go = Node(parent, "TypeBubbleMainTask", {0, 0.5f}, {0, 0}, {64, 70});
  AddImage(go, "Atlas/Room/bubble_bg")->raycastTarget = false;
  ImageNode(go->transform(), "icon", "", {0.5f, 0.5f}, {0, 4}, {44, 44})->raycastTarget = false;
  return go;
}

GameObject* BuildMusicCoin(Transform* parent) {
  GameObject* go = Node(parent, "MusicCoin", {0.5f, 0.5f}, {0, 0}, {52, 52});
  AddImage(go, "Atlas/Item/1003")->raycastTarget = false;
  return go;
}

// Sits directly under the layout and not under the scrolled content, so it is not one of the
// list's cells. MainTaskNextItem finds "headBack/head", "purchase" and the glow by these names.
void NextChapterRow(Transform* layout) {
  GameObject* row = Node(layout, "MainTaskNextItem", {0.5f, 1}, {0, -100}, {kItemWidth, 170});
  AddImage(Stretch(GameObject::Create("bg", row->transform()), 4), "Atlas/MainTask/item_bg")->raycastTarget = false;
  Sparkle(row->transform());
  GameObject* head = Node(row->transform(), "headBack", {0, 0.5f}, {90, 0}, {130, 130});
  AddImage(head, "Atlas/MusicList/cover_frame")->raycastTarget = false;
  ImageNode(head->transform(), "head", "", {0.5f, 0.5f}, {0, 0}, {116, 116})->raycastTarget = false;
  WordNode(row->transform(), "Text", "Task_NextChapter", 30, Palette::Ink, {0, 0.5f}, {280, 0}, {230, 120},
           TextAnchor::MiddleLeft);
  ButtonNode(row->transform(), "purchase", "Atlas/Common/btn_yellow", "Task_Go", {1, 0.5f}, {-100, 0}, {170, 84}, 32);
  // The component's Init still has to be called by the task list; until then the button has no
  // click handler from it.
  row->AddComponent<MainTaskNextItem>();
}

// Assembles the popup from the back to the front: panel, header, coin counter, progress bar,
// scrolling list, then the layer for flying coins. The view component goes on last, once the whole
// tree exists.
GameObject* BuildMainTaskView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = ViewRoot(parent, "MainTaskView", 50);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = true;
  setting->grayBack = true;
  setting->hideOnClickBack = true;
  root->AddComponent<BackKey>()->viewPath = MainTaskView::kPath;
  GameObject* panel = Node(root->transform(), "panel", {0.5f, 0.5f}, {0, -10}, {640, 1010});
  // Unlike the decorations, the panel image keeps its raycast target, so that taps inside the
  // panel don't count as taps on the back, which hides the view.
  AddImage(panel, "Atlas/MainTask/panel");
  panel->AddComponent<TapSink>();
  Transform* p = panel->transform();
  ImageNode(p, "header", "Atlas/MainTask/header", {0.5f, 1}, {0, -50}, {600, 84})->raycastTarget = false;
  Text* title = WordNode(p, "Title", "Task_Title", 40, Palette::White, {0.5f, 1}, {0, -50}, {420, 70});
  title->set_fontStyle(FontStyle::Bold);
  ButtonNode(p, "closeBtn", "Atlas/Main/close", "", {1, 1}, {-44, -50}, {68, 68});

  GameObject* coin = Node(p, "coin", {0, 1}, {130, -140}, {180, 56});
  AddImage(coin, "Atlas/Main/counter")->raycastTarget = false;
  ImageNode(coin->transform(), "Image", "Atlas/Item/1003", {0, 0.5f}, {10, 0}, {60, 60})->raycastTarget = false;
  TextNode(coin->transform(), "Text", "0", 30, Palette::White, {0.5f, 0.5f}, {14, 0}, {110, 48})
      ->set_fontStyle(FontStyle::Bold);

  GameObject* progress = Node(p, "progress", {0.5f, 1}, {40, -220}, {500, 30});
  AddImage(progress, "Atlas/MainTask/slider_bg")->raycastTarget = false;
  GameObject* fill = Stretch(GameObject::Create("slider", progress->transform()));
  auto* slider = fill->AddComponent<SliderImage>();
  slider->set_sprite(ViewKit::Sprite("Atlas/MainTask/slider"));
  // Filled, so progress can be shown by the fill amount without resizing or squashing the sprite.
  slider->set_type(Image::Type::Filled);
  slider->raycastTarget = false;

  GameObject* layout = Node(p, "layout", {0.5f, 0.5f}, {0, 0}, {600, 700});
  RectTransform* lrt = layout->rectTransform();
  // Stretching replaces the size given above: in the 640 by 1010 panel these offsets leave 600 by
  // 710, with 270 at the top kept for the header, counter and bar.
  lrt->set_anchorMin({0, 0});
  lrt->set_anchorMax({1, 1});
  lrt->set_offsetMin({20, 30});
  lrt->set_offsetMax({-20, -270});
  auto* scroll = layout->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  // An invisible image gives the scroll area something to hit, so a drag can also start in the
  // gaps between rows.
  layout->AddComponent<Image>()->set_color(Color::clear());
  layout->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("content", layout->transform());
  RectTransform* crt = content->rectTransform();
  // Anchored and pivoted at the top left, so the content grows downward and position 0 shows the
  // first row.
  crt->set_anchorMin({0, 1});
  crt->set_anchorMax({0, 1});
  crt->set_pivot({0, 1});
  crt->set_anchoredPosition({0, 0});
  scroll->content = crt;
  scroll->viewport = lrt;
  auto* list = content->AddComponent<UIList>();
  list->ViewPort = lrt;
  list->StartAxis = UIList::Axis::Vertical;
  // Rows are 164 apart (150 + 14) after a top padding of 6. The fourth ends at 648 and the fifth
  // starts at 662, so a 710 high viewport shows part of it, a hint that the list scrolls.
  list->CellSize = {kItemWidth, kItemHeight};
  list->Spacing = {0, 14};
  // 10 + 580 leaves 10 on the right of the 600 wide viewport, which centres the rows.
  list->Padding.Left = 10;
  list->Padding.Top = 6;
  NextChapterRow(layout->transform());

  // Placed under the root, outside the masked layout, so the coins are not clipped on their way
  // from the counter to a button.
  GameObject* fly = Stretch(GameObject::Create("coinFlyEffect", root->transform()));
  auto* effect = fly->AddComponent<ViewCoinFlyEffect>();
  // Relies on the component having filled its queue by the time AddComponent returns.
  for (Image* c : effect->queue) c->set_sprite(ViewKit::Sprite("Atlas/Item/1003"));
  // Must be the same path as the one kCoin registers below, or the effect won't find its coin.
  effect->CoinTemplate = "Prefab/View/MainTask/MusicCoin";
  root->AddComponent<MainTaskView>();
  return root;
}

// These constants tie each path to its builder during static initialisation, so no other code has
// to call for it. A new template needs its own line here.
const TemplateRegistration kView(MainTaskView::kPath, &BuildMainTaskView);
const TemplateRegistration kItem(MainTaskView::kItemPath, &BuildMainTaskItem);
const TemplateRegistration kHandle(MainTaskView::kHandlePath, &BuildHandle);
const TemplateRegistration kBubble(MainTaskView::kBubblePath, &BuildTaskBubble);
const TemplateRegistration kCoin("Prefab/View/MainTask/MusicCoin", &BuildMusicCoin);

}  // namespace
