// Template of the navigation bar: the Shop and Album tabs over the bar, the room button and the
// quick-play panel of the newest song above it, and the all-tasks-done tip.
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/MotionWidgets.h"
#include "Tool/UIButton.h"
#include "View/Main/HomeArt.h"
#include "View/Main/NavigationView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The tabs (10 less), the room button, the quick-play panel and the tip all take their height or
// offset from this number, so changing it moves them together.
constexpr float kBarHeight = 150;

// A rectangle along the bottom edge, `height` high, over the whole width.
GameObject* BottomStrip(Transform* parent, const std::string& name, float height, float y = 0) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = go->rectTransform();
  // The anchors span the parent's width, so a sizeDelta.x of 0 means the full width. With the
  // pivot on the bottom edge, y is the gap between the parent's bottom and the strip's own lower
  // edge.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 0});
  rt->set_pivot({0.5f, 0});
  rt->set_anchoredPosition({0, y});
  rt->set_sizeDelta({0, height});
  return go;
}

// A rectangle whose left edge sits at x of the bar (pivot at its left middle).
GameObject* LeftNode(Transform* parent, const std::string& name, float x, float width, float height) {
  GameObject* go = Node(parent, name, {0, 0.5f}, {x, 0}, {width, height});
  // The pivot decides what x measures. With it at the left middle, a node whose width is tweened
  // grows to the right and its left edge stays put, which the tab layout in
  // NavigationView::SetBtnTranInfo depends on.
  go->rectTransform()->set_pivot({0, 0.5f});
  go->rectTransform()->set_anchoredPosition({x, 0});
  return go;
}

// Builds one tab with its background, icon, word and lock. NavigationView::OnInit finds these
// children by path, so the names "bg", "Text", "lock" and the given iconName must stay in step
// with the paths there.
UIButton* Tab(Transform* rect, const std::string& name, float x, float width, const std::string& icon,
              const std::string& iconName, const std::string& word) {
  GameObject* btn = LeftNode(rect, name, x, width, kBarHeight - 10);
  Image* hit = AddImage(btn, "Atlas/Main/tab_bg");
  hit->raycastTarget = true;
  auto* button = btn->AddComponent<UIButton>();
  GameObject* bg = LeftNode(btn->transform(), "bg", 0, width, kBarHeight - 10);
  // Stretching the anchors vertically turns sizeDelta.y into an offset from the button's height.
  // The 140 that LeftNode set would then be added to the button's 140, so it is put back to 0. The
  // width stays a plain number because it is tweened apart from the button's.
  bg->rectTransform()->set_anchorMin({0, 0});
  bg->rectTransform()->set_anchorMax({0, 1});
  bg->rectTransform()->set_sizeDelta({width, 0});
  AddImage(bg, "Atlas/Main/tab_selected")->raycastTarget = false;
  Image* ic = ImageNode(btn->transform(), iconName, icon, {0.5f, 0.5f}, {0, 18}, {84, 84});
  ic->raycastTarget = false;
  WordNode(btn->transform(), "Text", word, 28, Palette::White, {0.5f, 0}, {0, 24}, {260, 40})->raycastTarget = false;
  Image* lock = ImageNode(btn->transform(), "lock", "Atlas/Main/lock", {0.5f, 0.5f}, {46, 40}, {48, 48});
  // The lock catches touches itself and has its own button, so a tap on it still gets an answer
  // while the tab's button is not interactable.
  lock->raycastTarget = true;
  lock->gameObject()->AddComponent<UIButton>();
  // Hidden until OnRefresh decides from the feature state.
  lock->gameObject()->SetActive(false);
  return button;
}

GameObject* BuildNavigationView(Transform* parent) {
  HomeArt::Register();
  GameObject* root = ViewRoot(parent, "NavigationView", 28);
  Transform* t = root->transform();

  GameObject* bar = BottomStrip(t, "bar", kBarHeight);
  AddImage(bar, "Atlas/Main/bar_bg")->raycastTarget = true;
  // 432 is the width of a selected tab on a canvas 720 wide (0.6 * 720). OnInit replaces it with
  // the width computed from the real canvas, here and on "point".
  GameObject* top = LeftNode(bar->transform(), "top", 0, 432, 8);
  // LeftNode anchors to the bar's left middle. Moving anchors and pivot to the top left corner
  // makes the strip hang from the bar's upper edge, with x still measuring its left edge.
  top->rectTransform()->set_anchorMin({0, 1});
  top->rectTransform()->set_anchorMax({0, 1});
  top->rectTransform()->set_pivot({0, 1});
  AddImage(top, "Atlas/Main/strip")->raycastTarget = false;
  GameObject* point = LeftNode(bar->transform(), "point", 0, 432, 18);
  point->rectTransform()->set_anchorMin({0, 1});
  point->rectTransform()->set_anchorMax({0, 1});
  point->rectTransform()->set_pivot({0, 1});
  ImageNode(point->transform(), "arrow", "Atlas/Main/point", {0.5f, 0.5f}, {0, -12}, {36, 18})->raycastTarget = false;
  // Both lines start at x 0. SetBtnTranInfo moves them to the two sides of the selected tab.
  for (const char* name : {"line_left", "line_right"}) {
    GameObject* line = LeftNode(bar->transform(), name, 0, 3, 110);
    AddImage(line, "Atlas/Main/line")->raycastTarget = false;
  }

  // The shop and album strips cover the same full-width area, so the x of either tab is measured
  // from the same left edge and one running x can lay out both.
  GameObject* shop = BottomStrip(t, "rect_shop", kBarHeight);
  UIButton* shopBtn = Tab(shop->transform(), "btn_shop", 0, 288, "Atlas/Main/shop", "icon", "Nav_Shop");
  (void)shopBtn;
  GameObject* album = BottomStrip(t, "rect_album", kBarHeight);
  // These are the places with the album selected on a canvas 720 wide: the shop takes 0.4 * 720 =
  // 288, a line of 3 follows, and the album starts at 291 with 0.6 * 720 = 432.
  UIButton* albumBtn = Tab(album->transform(), "btn_album", 291, 432, "Atlas/Main/album", "img_room_icon", "Nav_Album");
  Transform* icon = albumBtn->transform()->Find("img_room_icon");
  // As a child of the icon, the disc is scaled along with it when the tab is selected.
  Image* cd = ImageNode(icon, "rotate_cd", "Atlas/Main/cd", {0.5f, 0.5f}, {0, 0}, {48, 48});
  cd->raycastTarget = false;
  cd->gameObject()->AddComponent<SelfRotation>()->speed = -120;
  ImageNode(albumBtn->transform(), "extra", "Atlas/Main/spark", {0.5f, 0.5f}, {-40, 50}, {20, 20})
      ->gameObject()
      ->SetActive(false);
  Image* cloud = ImageNode(albumBtn->transform(), "img_cloud", "Atlas/Main/cloud", {0.5f, 0}, {0, 80}, {90, 60});
  cloud->raycastTarget = false;
  // The cloud starts transparent and at zero scale. IconAndTextAnim makes it appear, and
  // SetBtnTranInfo puts it back to zero scale and the same y of 80 when the album is not selected.
  cloud->set_color(Color{1, 1, 1, 0});
  cloud->transform()->set_localScale({0, 0, 0});

  // Back to the room: the bar's third selection.
  GameObject* roomBtn = Node(t, "btn_room", {0, 0}, {62, kBarHeight + 56}, {96, 96});
  AddImage(roomBtn, "Atlas/Main/home");
  roomBtn->AddComponent<UIButton>()->AddBothBtnDownAndUp(false);

  // The quick-play panel of the newest song.
  GameObject* play = BottomStrip(t, "rect_play", 150, kBarHeight + 8);
  // The offsets replace the strip's full width: the panel runs from x 132, leaving the left column
  // to the room button, to 14 short of the right edge. Vertically it runs from 158 to 308, which
  // keeps the height of 150.
  play->rectTransform()->set_offsetMin({132, kBarHeight + 8});
  play->rectTransform()->set_offsetMax({-14, kBarHeight + 158});
  AddImage(play, "Atlas/Main/panel_play")->raycastTarget = true;
  RawImage* cover = Node(play->transform(), "cover", {0, 0.5f}, {76, 0}, {116, 116})->AddComponent<RawImage>();
  cover->set_color(Color::Hex(0xEDE7F6));
  cover->raycastTarget = false;
  Text* name = TextNode(play->transform(), "song_name", "", 30, Color::Hex(0x3D2E6B), {0, 0.5f}, {250, 36}, {200, 44},
                        TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  // The name must not wrap, because FitName shortens it by measuring the width of a single line.
  name->set_horizontalOverflow(HorizontalWrapMode::Overflow);
  Text* singer = TextNode(play->transform(), "singer_name", "", 22, Color::Hex(0x8A7DAE), {0, 0.5f}, {250, 2},
                          {200, 34}, TextAnchor::MiddleLeft);
  singer->set_horizontalOverflow(HorizontalWrapMode::Overflow);
  TextNode(play->transform(), "difficulty", "", 22, Palette::Green, {0, 0.5f}, {200, -34}, {100, 32},
           TextAnchor::MiddleLeft);
  // Gives star1, star2 and star3 at x 262, 292 and 322. OnInit collects them by these names.
  for (int i = 0; i < 3; ++i)
    ImageNode(play->transform(), "star" + std::to_string(i + 1), "Atlas/Settlement/星星_无色", {0, 0.5f},
              {262.f + i * 30.f, -34}, {28, 28})
        ->raycastTarget = false;
  UIButton* go = ButtonNode(play->transform(), "btn_quick_level_bg", "Atlas/Common/btn_green", "Nav_Play", {1, 0.5f},
                            {-92, 0}, {150, 84}, 32);
  go->AddBothBtnDownAndUp(false);
  GameObject* disc = Node(play->transform(), "disc", {1, 0.5f}, {-228, 0}, {110, 110});
  AddImage(disc, "Atlas/Main/disc");
  disc->AddComponent<UIButton>();
  // The inner disc and both icons are children, so they turn with the disc, and the inner disc
  // adds its own rotation on top.
  disc->AddComponent<SelfRotation>()->speed = -90;
  GameObject* inner = Node(disc->transform(), "inner", {0.5f, 0.5f}, {0, 0}, {40, 40});
  AddImage(inner, "Atlas/Main/disc_inner")->raycastTarget = false;
  inner->AddComponent<SelfRotation>()->speed = -90;
  ImageNode(disc->transform(), "play_icon", "Atlas/Main/play_icon", {0.5f, 0.5f}, {0, 0}, {40, 40})->raycastTarget =
      false;
  Image* pause = ImageNode(disc->transform(), "pause_icon", "Atlas/Main/pause_icon", {0.5f, 0.5f}, {0, 0}, {40, 40});
  pause->raycastTarget = false;
  // Play shown and pause hidden is the stopped state, the same one that StopDisc restores.
  pause->gameObject()->SetActive(false);
  GameObject* fx = Node(disc->transform(), "particles", {0.5f, 0.5f}, {0, 40}, {10, 10});
  auto* ps = fx->AddComponent<ParticleSystem>();
  // The particles wait for OnPlayMusic, which starts and stops them together with the song.
  ps->main.playOnAwake = false;
  ps->main.startLifetime = MinMaxCurve(1.2f);
  ps->main.startSpeed = MinMaxCurve(60.f);
  ps->main.startSize = MinMaxCurve(10.f);
  ps->main.startColor = Color::Hex(0xFFE08A);
  ps->emission.rateOverTime = MinMaxCurve(6.f);
  ps->renderer.sortingOrder = 29;
  // The panel belongs to the room page: OnClickRoomUp turns it on and OnCloseRoom turns it off.
  play->SetActive(false);

  GameObject* tip = Node(t, "TaskAllCompleteTip", {0.5f, 0}, {0, kBarHeight + 90}, {560, 80});
  // The tip stays active but invisible. OnClickShopUp sets the alpha to 1 and fades it out again.
  tip->AddComponent<CanvasGroup>()->alpha = 0;
  AddImage(tip, "Atlas/Main/counter");
  WordNode(tip->transform(), "Text", "Nav_AllTasksDone", 28, Palette::White, {0.5f, 0.5f}, {0, 0}, {540, 70});

  // Added last, when the children that OnInit looks up by path are already in place.
  root->AddComponent<NavigationView>();
  return root;
}

const TemplateRegistration kNavigation(NavigationView::kPath, &BuildNavigationView);

}  // namespace
