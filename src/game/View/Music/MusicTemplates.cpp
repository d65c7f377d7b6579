// Templates of the song-list screen, its song items and its album tabs.
#include <tuple>

#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/AudioVisualization2D.h"
#include "Tool/LoopEffects.h"
#include "Tool/MotionWidgets.h"
#include "Tool/TipClose.h"
#include "Tool/UIButton.h"
#include "UIList/UIList.h"
#include "View/Music/AlbumAwardItem.h"
#include "View/Music/AlbumAwardPanel.h"
#include "View/Music/AlbumItem.h"
#include "View/Music/AlbumView.h"
#include "View/Music/MusicArt.h"
#include "View/Music/MusicItem.h"
#include "View/Music/MusicListView.h"
#include "View/Music/SoundAutoTool.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/Reward/AwardItem.h"
#include "engine/anim/animator.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"

namespace {

using namespace engine;
using namespace ViewKit;

// The layout width the pieces are cut from: song rows are 710 wide and album tabs 620.
constexpr float kWidth = 720;
const Color kInk = Color::Hex(0x3D2E6B);
const Color kSoft = Color::Hex(0x8A7DAE);

// Covers `go` itself and its inactive descendants too, so pieces that are shown later do not start
// catching taps.
void NoRaycast(GameObject* go) {
  for (Image* img : go->GetComponentsInChildren<Image>(true)) img->raycastTarget = false;
}

// Covers are decoration, so they let taps through to whatever button lies beneath them.
RawImage* CoverNode(Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
  auto* raw = Node(parent, name, anchor, pos, size)->AddComponent<RawImage>();
  raw->set_color(Color::Hex(0xEDE7F6));
  raw->raycastTarget = false;
  return raw;
}

// --- song item ---

GameObject* BuildMusicItem(Transform* parent) {
  // Each of the three builders makes this call before naming any Atlas/MusicList sprite, so it
  // does not matter which template is built first.
  MusicArt::Register();
  GameObject* root = Node(parent, "MusicItem", {0.5f, 0.5f}, {0, 0}, {kWidth - 10, 170});
  GameObject* lights = Stretch(GameObject::Create("Lights", root->transform()), 6);
  Image* bg = AddImage(Stretch(GameObject::Create("Bg", root->transform()), 6), "Atlas/MusicList/item_bg");
  // The button sits on the background rather than the root, so controls created after it lie on
  // top and get their taps first.
  bg->gameObject()->AddComponent<UIButton>();
  bg->gameObject()->AddComponent<SoundAutoTool>();
  // Siblings draw in order, so as the first one the light strips stay behind the background and
  // the row's content.
  lights->transform()->SetAsFirstSibling();
  // Clips the strips to the row. They start outside its left edge, at x -80 and -340, and would
  // otherwise show there.
  lights->AddComponent<RectMask2D>();
  for (int i = 0; i < 2; ++i) {
    Image* strip = ImageNode(lights->transform(), "Light" + std::to_string(i), "Atlas/MusicList/light", {0, 0.5f},
                             {-80.f - i * 260.f, 0}, {120, 170}, Color{1, 1, 1, 0.7f});
    auto* flow = strip->gameObject()->AddComponent<LightFlow>();
    flow->TargetTransform = lights->rectTransform();
    // The second strip waits 0.6 longer than the first, so the two do not move in step.
    flow->delayTime = i * 0.6f;
    strip->gameObject()->SetActive(false);
  }

  // The frame is made before the cover, at the same centre: 136 against 124 leaves a border of 6
  // on each side.
  ImageNode(root->transform(), "CoverFrame", "Atlas/MusicList/cover_frame", {0, 0.5f}, {92, 0}, {136, 136});
  CoverNode(root->transform(), "Cover", {0, 0.5f}, {92, 0}, {124, 124});
  // Nodes are placed by their centre, so x is the wanted left edge, 180, plus half the width of
  // 350. The singer's name lines up the same way.
  Text* name = TextNode(root->transform(), "MusicName", "", 34, kInk, {0, 0.5f}, {180 + 175, 30}, {350, 52},
                        TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  // A long title runs on past its box on one line instead of wrapping down into the singer's name.
  name->set_horizontalOverflow(HorizontalWrapMode::Overflow);
  Text* singer = TextNode(root->transform(), "SingerName", "", 26, kSoft, {0, 0.5f}, {180 + 175, -14}, {350, 40},
                          TextAnchor::MiddleLeft);
  singer->set_horizontalOverflow(HorizontalWrapMode::Overflow);

  // Centred on the cover and created after it, so it is drawn over the picture.
  UIButton* play =
      ButtonNode(root->transform(), "PlayMusicBtn", "Atlas/MusicList/play", "", {0, 0.5f}, {92, 0}, {64, 64});
  play->gameObject()->AddComponent<SoundAutoTool>();
  GameObject* playing =
      ImageNode(root->transform(), "Playing", "Atlas/MusicList/playing", {0, 0.5f}, {150, 48}, {44, 44})->gameObject();
  playing->SetActive(false);
  // Shares the strip under the names with the spectrum bars, and so starts hidden.
  GameObject* loading = WordNode(root->transform(), "Loading", "Tips_downloading", 22, Palette::Accent, {0, 0.5f},
                                 {355, -52}, {350, 30}, TextAnchor::MiddleLeft)
                            ->gameObject();
  loading->SetActive(false);
  GameObject* bars = Node(root->transform(), "Bars", {0, 0.5f}, {355, -54}, {220, 30});
  for (int i = 0; i < 12; ++i) {
    // Bars stand 18 apart, from x 8 to 8 + 11 * 18 = 206, which fits the 220-wide box.
    Image* bar = ImageNode(bars->transform(), "Bar" + std::to_string(i), "Atlas/MusicList/bar", {0, 0},
                           {8.f + i * 18.f, 0}, {10, 30});
    bar->set_type(Image::Type::Filled);
    bar->set_fillMethod(Image::FillMethod::Vertical);
    // An empty fill draws nothing, so the bars stay invisible until their amount is raised.
    bar->set_fillAmount(0);
    // With the pivot at the bottom edge, the 30-high bar stands on the floor of the box and fills
    // it exactly.
    bar->rectTransform()->set_pivot({0.5f, 0});
  }
  auto* spectrum = bars->AddComponent<AudioVisualization2D>();
  // Gathered only after the loop, since the array holds just the images that exist at this moment.
  spectrum->_uiList = bars->GetComponentsInChildren<Image>(true);

  // Locked face: difficulty, cash and ad unlocks, the mask of a locked album.
  GameObject* before = Stretch(GameObject::Create("beforeunlock", root->transform()), 6);
  // This face and `afterunlock` cover the same area, and a group on each lets a whole face be
  // faded or blocked at once.
  before->AddComponent<CanvasGroup>();
  // Fully transparent until it is given a colour. It spans the row, so with raycasts on it would
  // keep taps from the background button.
  ImageNode(before->transform(), "unlock_mask", "Atlas/MusicList/item_bg", {0.5f, 0.5f}, {0, 0}, {kWidth - 22, 158},
            Color{0, 0, 0, 0})
      ->raycastTarget = false;
  TextNode(before->transform(), "Difficulty", "", 24, PianoGameManager::normalColor, {1, 0.5f}, {-110, 52}, {180, 34});
  UIButton* cash =
      ButtonNode(before->transform(), "Cash", "Atlas/Common/btn_green", "", {1, 0.5f}, {-110, 8}, {170, 64});
  Text* price = TextNode(cash->transform(), "Text", "", 30, Palette::White, {0.5f, 0.5f}, {18, 2}, {110, 50});
  price->set_fontStyle(FontStyle::Bold);
  // A child of the price text, hung off its left edge, so the coin follows if the text is moved or
  // hidden.
  ImageNode(price->transform(), "Image", "Atlas/Item/1002", {0, 0.5f}, {-24, 0}, {44, 44})->raycastTarget = false;
  // Sits just below the cash button: that one ends at y -24 and this one begins at -28.
  UIButton* ad =
      ButtonNode(before->transform(), "Ad", "Atlas/Common/btn_purple", "", {1, 0.5f}, {-110, -56}, {170, 56});
  WordNode(ad->transform(), "Text", "免费", 25, Palette::White, {0.5f, 0.5f}, {16, 2}, {110, 46});
  ImageNode(ad->transform(), "Icon", "Atlas/Item/6001", {0, 0.5f}, {30, 0}, {38, 38})->raycastTarget = false;
  ImageNode(before->transform(), "Lock", "Atlas/ViewArt/lock", {0, 0.5f}, {140, -40}, {40, 40})->raycastTarget = false;

  // Unlocked face: difficulty, stars and the start button.
  GameObject* after = Stretch(GameObject::Create("afterunlock", root->transform()), 6);
  after->AddComponent<CanvasGroup>();
  TextNode(after->transform(), "Difficulty", "", 24, PianoGameManager::normalColor, {1, 0.5f}, {-110, 52}, {180, 34});
  // Names run from star1 to star3 at x -160, -110 and -60, which centres the row on the same -110
  // as the difficulty and the start button.
  for (int i = 1; i <= 3; ++i)
    ImageNode(after->transform(), "star" + std::to_string(i), "Atlas/Settlement/星星_无色", {1, 0.5f},
              {-160.f + (i - 1) * 50.f, 12}, {44, 44})
        ->raycastTarget = false;
  UIButton* start =
      ButtonNode(after->transform(), "Start", "Atlas/Common/btn_yellow", "", {1, 0.5f}, {-110, -44}, {170, 60});
  ImageNode(start->transform(), "Icon", "Atlas/MusicList/play", {0.5f, 0.5f}, {0, 0}, {44, 44})->raycastTarget = false;
  // Replaces the tool's default sound; the row's other buttons keep theirs.
  start->gameObject()->AddComponent<SoundAutoTool>()->PlaySoundName = SoundEffectName::start按钮点击音效;

  root->AddComponent<CanvasGroup>();
  // Added once the whole tree stands, so that the component can find the row's children as soon as
  // it wakes.
  root->AddComponent<MusicItem>();
  return root;
}

// --- album tab ---

GameObject* BuildAlbumItem(Transform* parent) {
  MusicArt::Register();
  GameObject* root = Node(parent, "AlbumItem", {0.5f, 0.5f}, {0, 0}, {kWidth - 100, 230});
  AddImage(root, "Atlas/MusicList/tab_bg");
  root->AddComponent<UIButton>();
  root->AddComponent<SoundAutoTool>();
  GameObject* disc =
      ImageNode(root->transform(), "Disc", "Atlas/MusicList/disc", {0, 0.5f}, {120, 0}, {190, 190})->gameObject();
  disc->AddComponent<SelfRotation>()->speed = -60;
  // The label and its cover are children of the disc and therefore turn with it.
  GameObject* label = Node(disc->transform(), "Label", {0.5f, 0.5f}, {0, 0}, {84, 84});
  AddImage(label, "Atlas/Common/circle");
  // The circle's shape cuts the square cover round, and the circle itself is still drawn behind
  // it.
  label->AddComponent<Mask>()->showMaskGraphic = true;
  CoverNode(label->transform(), "Cover", {0.5f, 0.5f}, {0, 0}, {84, 84});
  ImageNode(root->transform(), "lilFrame", "Atlas/MusicList/cover_frame", {0, 0.5f}, {300, 0}, {116, 116});
  CoverNode(root->transform(), "lilCover", {0, 0.5f}, {300, 0}, {104, 104});
  // As in the song row, x is the left edge plus half the width. Title and cleared count both start
  // at 380 and end at 610, inside the 620-wide tab.
  Text* name = TextNode(root->transform(), "AlbumName", "", 32, kInk, {0, 0.5f}, {380 + 115, 36}, {230, 90},
                        TextAnchor::MiddleLeft);
  name->set_fontStyle(FontStyle::Bold);
  TextNode(root->transform(), "ClearedSong", "", 24, kSoft, {0, 0.5f}, {380 + 115, -46}, {230, 60},
           TextAnchor::MiddleLeft);
  ImageNode(root->transform(), "lock", "Atlas/ViewArt/lock", {0, 0.5f}, {300, 0}, {56, 56});
  // Taps on the disc pass through to the root's image, which must stay a raycast target because
  // the tab's button sits on the root.
  NoRaycast(disc);
  root->GetComponent<Image>()->raycastTarget = true;
  root->AddComponent<AlbumItem>();
  return root;
}

// --- chests ---

GameObject* Chest(Transform* parent, int i) {
  // Only the name and the sprite depend on `i`; each chest is created at x 0.
  Image* chest = ImageNode(parent, "Chest" + std::to_string(i), "Atlas/MusicList/chest" + std::to_string(i), {0, 0.5f},
                           {0, 14}, {96, 96});
  ImageNode(chest->transform(), "received", "Atlas/ViewArt/tick", {1, 0}, {-14, 14}, {40, 40})
      ->gameObject()
      ->SetActive(false);
  ImageNode(chest->transform(), "dot", "Atlas/MusicList/dot", {1, 1}, {-12, -12}, {26, 26})
      ->gameObject()
      ->SetActive(false);
  chest->gameObject()->AddComponent<UIButton>();
  chest->gameObject()->AddComponent<SoundAutoTool>();
  auto* animator = chest->gameObject()->AddComponent<Animator>();
  animator->AddState("open", 0.6f);
  // Kept disabled so that a newly built chest stands still rather than playing its opening.
  animator->set_enabled(false);
  chest->gameObject()->AddComponent<AlbumAwardItem>();
  return chest->gameObject();
}

GameObject* ChestPanel(Transform* parent) {
  // Shifted 50 left of centre, as the unlock panel is, which leaves the right edge free for the
  // ranking button.
  GameObject* panel = Node(parent, "AlbumAwardPanel", {0.5f, 1}, {-50, -380}, {500, 130});
  panel->AddComponent<CanvasGroup>();
  ImageNode(panel->transform(), "progressBack", "Atlas/MusicList/progress_back", {0, 0.5f}, {250, -40}, {500, 22});
  Image* fill =
      ImageNode(panel->transform(), "progress", "Atlas/MusicList/progress_fill", {0, 0.5f}, {0, -40}, {0, 22});
  // With the pivot on the left edge, widening the fill makes it grow rightwards from 0; a width of
  // 250 covers half of the 500-wide back.
  fill->rectTransform()->set_pivot({0, 0.5f});
  fill->raycastTarget = false;
  // Created after the bar so that the chests are drawn over it, and before AlbumAwardPanel so that
  // it finds them in place.
  for (int i = 1; i <= 3; ++i) Chest(panel->transform(), i);
  panel->AddComponent<AlbumAwardPanel>();
  return panel;
}

GameObject* AwardPreview(Transform* parent) {
  GameObject* popup = Stretch(GameObject::Create("AwardPanel", parent));
  GameObject* row = Node(popup->transform(), "AwardRow", {0.5f, 1}, {0, -560}, {460, 170});
  AddImage(row, "Atlas/ViewArt/panel");
  GameObject* items = Node(row->transform(), "Items", {0.5f, 0.5f}, {0, 0}, {440, 150});
  auto* layout = items->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->childAlignment = TextAnchor::MiddleCenter;
  // The layout only spaces and centres the items; their own sizes are left as the template made
  // them.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  // The item template must be registered by the time this builder runs, not when this file's own
  // templates are registered.
  for (int i = 0; i < 3; ++i) Templates::Instantiate(AwardItem::kPath, items->transform());
  // Has to follow the loop, or the images inside the new items would still catch taps.
  NoRaycast(row);
  // Colourless but still a raycast target: it covers the screen, and taps on the row fall through
  // to it as well.
  popup->AddComponent<Image>()->set_color(Color::clear());
  popup->AddComponent<CanvasGroup>()->alpha = 0;
  popup->AddComponent<TipClose>();
  // Hidden in two ways, so showing it takes both activating the object and raising its alpha from
  // 0.
  popup->SetActive(false);
  return popup;
}

// --- the screen ---

GameObject* BuildMusicListView(Transform* parent) {
  MusicArt::Register();
  GameObject* root = ViewRoot(parent, "MusicListView", 20);
  // Catching raycasts here keeps taps on empty areas from reaching a view underneath.
  AddImage(Stretch(GameObject::Create("Bg", root->transform())), "Atlas/MusicList/bg")->raycastTarget = true;

  GameObject* strip = Node(root->transform(), "AlbumList", {0.5f, 1}, {0, -170}, {kWidth, 250});
  strip->rectTransform()->set_anchorMin({0, 1});
  strip->rectTransform()->set_anchorMax({1, 1});
  // Once the anchors span the parent's width, the x of sizeDelta is a difference from that width,
  // so 0 makes the strip exactly as wide as the screen.
  strip->rectTransform()->set_sizeDelta({0, 250});
  UIList* albums = ScrollList(strip, true);
  albums->CellSize = {kWidth - 100, 230};
  // 50 + 620 leaves another 50 on the right at width 720, so a tab rests in the middle. The cell
  // size must match the root size in BuildAlbumItem.
  albums->Padding.Left = 50;
  albums->Padding.Top = 10;
  // The arrows hang on the viewport, not on the scrolled content, so they stay put while the tabs
  // move.
  Transform* viewport = strip->transform()->Find("Viewport");
  for (auto [name, sprite, x, anchor] : {std::tuple{"leftArrow", "Atlas/MusicList/arrow_left", 26.f, 0.f},
                                         std::tuple{"rightArrow", "Atlas/MusicList/arrow_right", -26.f, 1.f}}) {
    // At x 26 and 40 wide, the left arrow spans 6 to 46 and fits the 50-wide margin beside a
    // resting tab; the right one mirrors it.
    Image* arrow = ImageNode(viewport, name, sprite, {anchor, 0.5f}, {x, 0}, {40, 60}, Color{0.35f, 0.25f, 0.7f, 1});
    arrow->gameObject()->AddComponent<UIButton>();
    arrow->gameObject()->SetActive(false);
  }
  strip->AddComponent<AlbumView>();  // after the arrows: it finds them when it wakes

  UIButton* rank =
      ButtonNode(root->transform(), "AlbumRanking", "Atlas/MusicList/rank", "", {1, 1}, {-60, -380}, {84, 84});
  rank->gameObject()->AddComponent<SoundAutoTool>();
  ChestPanel(root->transform());

  // Takes nearly the same place as the chest panel, so only one of the two should be visible at a
  // time; each has a CanvasGroup for that.
  GameObject* unlock = Node(root->transform(), "UnlockPanel", {0.5f, 1}, {-50, -375}, {kWidth - 160, 130});
  unlock->AddComponent<CanvasGroup>();
  AddImage(unlock, "Atlas/MusicList/tab_bg", Color{1, 1, 1, 0.6f});
  UIButton* ad =
      ButtonNode(unlock->transform(), "Ad", "Atlas/Common/btn_purple", "", {0.5f, 0.5f}, {-140, 0}, {240, 90});
  WordNode(ad->transform(), "Text", "免费", 25, Palette::White, {0.5f, 0.5f}, {22, 2}, {170, 60});
  ImageNode(ad->transform(), "Icon", "Atlas/Item/6001", {0, 0.5f}, {40, 0}, {50, 50})->raycastTarget = false;
  UIButton* cash =
      ButtonNode(unlock->transform(), "Cash", "Atlas/Common/btn_green", "", {0.5f, 0.5f}, {140, 0}, {240, 90});
  Text* price = TextNode(cash->transform(), "Text", "", 36, Palette::White, {0.5f, 0.5f}, {22, 2}, {160, 60});
  price->set_fontStyle(FontStyle::Bold);
  ImageNode(price->transform(), "Image", "Atlas/Item/1002", {0, 0.5f}, {-30, 0}, {54, 54})->raycastTarget = false;
  for (UIButton* b : {ad, cash}) b->gameObject()->AddComponent<SoundAutoTool>();

  GameObject* songs = Stretch(GameObject::Create("MusicList", root->transform()));
  songs->rectTransform()->set_offsetMin({0, 150});
  // The list begins 450 below the top, just under the chest panel, whose lower edge is at 380 + 65
  // = 445.
  songs->rectTransform()->set_offsetMax({0, -450});
  songs->AddComponent<CanvasGroup>();
  UIList* list = ScrollList(songs, false);
  // Matches the song row's root size; 5 of padding on each side makes up the 720. With the
  // spacing, rows repeat every 182.
  list->CellSize = {kWidth - 10, 170};
  list->Spacing = {0, 12};
  list->Padding.Left = 5;
  list->Padding.Top = 6;
  list->Padding.Bottom = 20;

  // Created after the other parts so that the popup is drawn over all of them and gets taps first.
  AwardPreview(root->transform());
  root->AddComponent<MusicListView>();
  return root;
}

// These objects tie each path to its builder when they are constructed; the builder itself runs
// only when its template is needed.
const TemplateRegistration kItem(MusicListView::kItemPath, &BuildMusicItem);
const TemplateRegistration kAlbum(MusicListView::kAlbumPath, &BuildAlbumItem);
const TemplateRegistration kView(MusicListView::kPath, &BuildMusicListView);

}  // namespace
