// The template "Prefab/View/PianoGame/SettlementView": the result screen laid out for 720 × 1280.
#include <string>

#include "Effect/ZoomEffect.h"
#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/PianoGame/OverlayArt.h"
#include "View/PianoGame/OverlayTemplateKit.h"
#include "View/PianoGame/PianoGameManager.h"
#include "View/PianoGame/SettlementNewSongsItem.h"
#include "View/PianoGame/SettlementView.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/SongAwardPanel.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;
using namespace OverlayTemplateKit;

// Wraps TextNode and adds the bold style. `bold` comes before `align`, so a caller that wants
// another alignment has to pass the bold flag too, as NextSinger does with an explicit false.
Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color, Vector2 anchor,
            Vector2 pos, Vector2 rect, bool bold = false, TextAnchor align = TextAnchor::MiddleCenter) {
  Text* t = TextNode(parent, name, text, size, color, anchor, pos, rect, align);
  if (bold) t->set_fontStyle(FontStyle::Bold);
  return t;
}

// Places the elements above the result panel. Offsets count from the anchor with y upwards, so the
// home button at 570 above the middle of a 1280 high screen is 70 below its top edge. It starts
// inactive, so it shows only once other code activates it.
void BuildHeader(Transform* root) {
  GameObject* home = ImageNode(root, "return", "Atlas/Overlay/back", {0, 0.5f}, {70, 570}, {84, 84})->gameObject();
  home->AddComponent<UIButton>();
  home->AddComponent<UIScale>();
  home->SetActive(false);

  GameObject* level =
      ImageNode(root, "LevelBadge", "Atlas/Overlay/pill", {0.5f, 0.5f}, {0, 560}, {170, 60}, Color{0, 0, 0, 0.35f})
          ->gameObject();
  Label(level->transform(), "Levelnum", "1-1", 34, Ink::Gold, {0.5f, 0.5f}, {0, 2}, {160, 56}, true);

  GameObject* stars = Node(root, "Star", {0.5f, 0.5f}, {0, 410}, {420, 160});
  // One entry per star, read together by index: the middle star is larger (150 against 120) and
  // sits 24 higher than its neighbours. The loop also fixes the child order Star1 to Star3, which
  // is the order the view keeps its star images in.
  const float xs[] = {-130, 0, 130}, ys[] = {-14, 10, -14}, sizes[] = {120, 150, 120};
  for (int i = 0; i < 3; ++i) {
    Image* star = ImageNode(stars->transform(), "Star" + std::to_string(i + 1), "Atlas/Settlement/星星_无色",
                            {0.5f, 0.5f}, {xs[i], ys[i]}, {sizes[i], sizes[i]});
    star->raycastTarget = false;
    Sparkles(star->transform(), "starParticles", Ink::Gold, 40, 16);
  }
  Image* stamp = ImageNode(root, "NewBest", "Atlas/Settlement/NewBest", {0.5f, 0.5f}, {0, 300}, {420, 120});
  stamp->raycastTarget = false;
  stamp->gameObject()->SetActive(false);
}

// Hangs the title, score and counts from the panel's top edge (anchor y 1) and the awards and
// boosters from its bottom edge (anchor y 0). Changing the panel's height of 520 therefore shifts
// the two groups against each other, and the offsets have to be checked again.
void BuildResultPanel(Transform* root) {
  GameObject* panel =
      ImageNode(root, "GameInfos", "Atlas/Overlay/result", {0.5f, 0.5f}, {0, -10}, {640, 520})->gameObject();
  panel->rectTransform()->set_pivot({0.5f, 0.5f});
  Transform* t = panel->transform();
  Label(t, "MusicName", "", 40, Ink::Brown, {0.5f, 1}, {0, -50}, {560, 54}, true);
  Label(t, "SingerName", "", 26, Ink::Muted, {0.5f, 1}, {-40, -92}, {400, 36});
  Label(t, "Difficulty", "", 26, PianoGameManager::normalColor, {0.5f, 1}, {200, -92}, {160, 36});
  Text* score = Label(t, "Score", "0", 76, Color::Hex(0xFF8A5B), {0.5f, 1}, {0, -160}, {560, 90}, true);
  Shade(score->gameObject(), {0.6f, 0.3f, 0.1f, 0.25f}, {0, -3});
  Image* combo = ImageNode(t, "AllCombo", "Atlas/Settlement/AllPerfect", {0.5f, 1}, {0, -232}, {330, 94});
  combo->raycastTarget = false;
  combo->gameObject()->SetActive(false);

  GameObject* details = Node(t, "GameDetails", {0.5f, 1}, {0, -322}, {580, 110});
  ImageNode(details->transform(), "line", "Atlas/Common/white", {0.5f, 1}, {0, 4}, {520, 3},
            Color{0.85f, 0.75f, 0.6f, 1})
      ->raycastTarget = false;
  // One column of the counts row. `caption` and `value` become node names, which the view's lookup
  // by name depends on, while `word` is the text entry handed to WordNode.
  struct Count {
    const char* caption;
    const char* word;
    const char* value;
    Color tint;
  };
  const Count counts[] = {{"countTitle_Perfect", "Settlement_Perfect", "PerfectCount", Color::Hex(0x19B8E8)},
                          {"countTitle_Great", "Settlement_Great", "GreatCount", Color::Hex(0x4CBB5E)},
                          {"countTitle_Good", "Settlement_Good", "GoodCount", Color::Hex(0xF2B33D)},
                          {"countTitle_Miss", "Settlement_Miss", "MissCount", Color::Hex(0xE5534B)}};
  for (int i = 0; i < 4; ++i) {
    // Centres four columns on the row: x is -217.5, -72.5, 72.5 and 217.5. With boxes 132 wide and
    // a step of 145 there are 13 units between neighbours, and the whole row takes 567 of the 580
    // available.
    float x = -217.5f + 145.f * float(i);
    ImageNode(details->transform(), std::string("CountBg") + char('A' + i), "Atlas/Overlay/row", {0.5f, 0.5f}, {x, -8},
              {132, 92})
        ->raycastTarget = false;
    WordNode(details->transform(), counts[i].caption, counts[i].word, 22, Ink::Brown, {0.5f, 0.5f}, {x, 18}, {128, 30});
    Label(details->transform(), counts[i].value, "0", 36, counts[i].tint, {0.5f, 0.5f}, {x, -22}, {128, 44}, true);
  }

  // Starts empty. With size control and forced expansion off, the layout group leaves each child
  // its own size and only places them side by side, 14 apart and centred, so whatever is put here
  // must bring its own width and height.
  GameObject* awards = Node(t, "awards", {0.5f, 0}, {0, 74}, {600, 130});
  auto* row = awards->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 14;
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childControlWidth = false;
  row->childControlHeight = false;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;

  // Lies in the same band as GameDetails: 200 above the panel's bottom edge, against 520 - 322 =
  // 198 for the counts. Showing both together would draw the boosters over the counts, so this
  // group starts inactive.
  GameObject* boosters = Node(t, "Itemgroup", {0.5f, 0}, {0, 200}, {460, 100});
  for (int i = 0; i < 4; ++i) {
    Image* frame = ImageNode(boosters->transform(), "ItemBg", "Atlas/GamePrepare/道具底", {0.5f, 0.5f},
                             {-171 + 114.f * float(i), 0}, {96, 96});
    frame->raycastTarget = false;
    // The frames share the name "ItemBg", so the icon inside carries the identity: its node name
    // is the booster id, 101 to 104, and the same number picks its sprite. Renaming a node breaks
    // the lookup by id.
    ImageNode(frame->transform(), std::to_string(101 + i), "Atlas/Booster/" + std::to_string(101 + i), {0.5f, 0.5f},
              {0, 0}, {72, 72})
        ->raycastTarget = false;
  }
  boosters->SetActive(false);
  NoRaycasts(panel);
}

// Builds the next-song box, which is one button as a whole; the images on top of it give up their
// raycasts so that a tap reaches the box. It spans x -320 to 110 and the gift panel 124 to 320, so
// together they are as wide as the 640 result panel.
void BuildNextSong(Transform* root) {
  GameObject* box =
      ImageNode(root, "NextSongImg", "Atlas/Overlay/result", {0.5f, 0.5f}, {-105, -385}, {430, 150})->gameObject();
  box->AddComponent<UIButton>();
  Transform* t = box->transform();
  ImageNode(t, "CoverFrame", "Atlas/Overlay/row", {0, 0.5f}, {75, 0}, {120, 120}, Color::Hex(0xE9D7BD))->raycastTarget =
      false;
  // Created before "Cover" so that it is drawn behind it. At 120 against 104 it shows as a faint
  // border 8 wide around the cover.
  auto* back = Node(t, "lilCover", {0, 0.5f}, {75, 0}, {120, 120})->AddComponent<RawImage>();
  back->set_color({1, 1, 1, 0.35f});
  back->raycastTarget = false;
  auto* cover = Node(t, "Cover", {0, 0.5f}, {75, 0}, {104, 104})->AddComponent<RawImage>();
  cover->raycastTarget = false;
  WordNode(t, "NextCaption", "Settlement_NextSong", 22, Color::Hex(0xFF8A5B), {0, 0.5f}, {290, 46}, {280, 30},
           TextAnchor::MiddleLeft)
      ->set_fontStyle(FontStyle::Bold);
  Label(t, "NextMusic", "", 30, Ink::Brown, {0, 0.5f}, {290, 10}, {295, 40}, true, TextAnchor::MiddleLeft);
  Label(t, "NextSinger", "", 22, Ink::Muted, {0, 0.5f}, {290, -24}, {295, 30}, false, TextAnchor::MiddleLeft);
  Label(t, "NextDifficulty", "", 22, Color::Hex(0x3C8CE7), {0, 0.5f}, {290, -52}, {295, 30}, false,
        TextAnchor::MiddleLeft);
  ImageNode(t, "PlayMark", "Atlas/Overlay/next", {1, 0.5f}, {-34, 0}, {40, 40}, Color::Hex(0xFF8A5B))->raycastTarget =
      false;
  box->SetActive(false);
}

// Builds the gift panel in three steps: first the children, then the raycast settings, then the
// SongAwardPanel component, so that what the component looks up by name already exists when it is
// added.
void BuildGiftPanel(Transform* root) {
  GameObject* panel =
      ImageNode(root, "SongAwardPanel", "Atlas/Overlay/result", {0.5f, 0.5f}, {222, -385}, {196, 150})->gameObject();
  Transform* t = panel->transform();
  WordNode(t, "Caption", "Settlement_Gift", 20, Color::Hex(0x8E6CEF), {0.5f, 1}, {0, -18}, {190, 28})
      ->set_fontStyle(FontStyle::Bold);
  GameObject* cover =
      ImageNode(t, "lilCover", "Atlas/Overlay/row", {0, 0.5f}, {46, -8}, {70, 70}, Color::Hex(0xE9D7BD))->gameObject();
  auto* raw = Node(cover->transform(), "Cover", {0.5f, 0.5f}, {0, 0}, {62, 62})->AddComponent<RawImage>();
  raw->set_color(Color::white());
  GameObject* bar = ImageNode(t, "newSongsBg", "Atlas/Common/white", {0, 0.5f}, {138, -46}, {100, 10},
                              Color{0.55f, 0.42f, 0.94f, 0.25f})
                        ->gameObject();
  Image* fill =
      ImageNode(bar->transform(), "fill", "Atlas/Common/white", {0.5f, 0.5f}, {0, 0}, {100, 10}, Color::Hex(0x8E6CEF));
  // The fill amount only has an effect on an image of type Filled, so the type is set first. At
  // 0.1 the 100 wide bar shows its first 10 units.
  fill->set_type(Image::Type::Filled);
  fill->set_fillMethod(Image::FillMethod::Horizontal);
  fill->set_fillOrigin(0);
  fill->set_fillAmount(0.1f);
  for (int i = 0; i < 3; ++i) {
    // The steps stand at x 108, 138 and 168, centred over the bar, whose middle is at 138. Each
    // one gets its SettlementNewSongsItem only after its "Item", "Fill" and "particle" children
    // are in place.
    GameObject* step = Node(t, "Step" + std::to_string(i + 1), {0, 0.5f}, {108 + 30.f * float(i), 0}, {28, 28});
    GameObject* item = ImageNode(step->transform(), "Item", "Atlas/Overlay/disc", {0.5f, 0.5f}, {0, 0}, {28, 28},
                                 Color{0.55f, 0.42f, 0.94f, 0.25f})
                           ->gameObject();
    Image* f = ImageNode(item->transform(), "Fill", "Atlas/Overlay/note", {0.5f, 0.5f}, {0, 0}, {28, 28});
    f->set_type(Image::Type::Filled);
    f->set_fillMethod(Image::FillMethod::Radial360);
    f->set_fillAmount(0);
    Sparkles(item->transform(), "particle", Color::Hex(0xB9A3FF), 8, 10);
    step->AddComponent<SettlementNewSongsItem>();
  }
  NoRaycasts(panel);
  // Has to come after NoRaycasts, which would switch it off again; the cover is the one element
  // here that is explicitly made a raycast target.
  raw->raycastTarget = true;
  panel->AddComponent<SongAwardPanel>();
}

// Builds the bottom row, with the list and ranking buttons at its ends and "nextlevel" and "retry"
// both at its centre. Those two start inactive and get no click handler here; shown together
// without being moved, they would overlap.
void BuildButtons(Transform* root, SettlementView* view) {
  GameObject* row = Node(root, "BottomBtn", {0.5f, 0.5f}, {0, -540}, {720, 120});
  Transform* t = row->transform();
  // The click handlers outlive this function, so they hold a Ref and test it on each click instead
  // of keeping the raw pointer. A click does nothing once the Ref is empty.
  engine::Ref<SettlementView> ref(view);
  UIButton* list = ButtonNode(t, "list", "Atlas/Common/btn_blue", "", {0.5f, 0.5f}, {-250, 0}, {110, 100});
  ImageNode(list->transform(), "Icon", "Atlas/Overlay/list", {0.5f, 0.5f}, {0, 0}, {56, 56})->raycastTarget = false;
  list->AddClick([ref] {
    if (ref) ref->ReturnToList();
  });
  UIButton* rank = ButtonNode(t, "RankingBtn", "Atlas/Common/btn_purple", "", {0.5f, 0.5f}, {250, 0}, {110, 100});
  ImageNode(rank->transform(), "Icon", "Atlas/Overlay/rank", {0.5f, 0.5f}, {0, 0}, {56, 56})->raycastTarget = false;
  rank->AddClick([ref] {
    if (ref) ref->OpenRankingPage();
  });
  UIButton* next =
      ButtonNode(t, "nextlevel", "Atlas/Common/btn_green", "Settlement_Next", {0.5f, 0.5f}, {0, 0}, {300, 110}, 42);
  next->gameObject()->SetActive(false);
  // The retry button: compact (icon) by default, wide with its caption after a loss.
  UIButton* retry =
      ButtonNode(t, "retry", "Atlas/Overlay/btn_retry", "Settlement_Retry", {0.5f, 0.5f}, {0, 0}, {135, 110}, 42);
  ImageNode(retry->transform(), "Image", "Atlas/Overlay/retry", {0.5f, 0.5f}, {0, 0}, {60, 60})->raycastTarget = false;
  if (Transform* caption = retry->transform()->Find("Text")) {
    // The caption is sized for the wide form of the button, 280 against the compact 135, so it
    // would stick out on both sides if it were shown before the button is widened.
    caption->gameObject()->rectTransform()->set_sizeDelta({280, 110});
    caption->gameObject()->SetActive(false);
  }
  auto* zoom = retry->gameObject()->AddComponent<ZoomEffect>();
  zoom->size = 1.06f;
  zoom->set_enabled(false);
  retry->gameObject()->SetActive(false);
}

// Builds the whole tree under `parent` and returns its root. The two Register calls come first
// because the nodes name their sprites by path, for instance the grey star, which RegisterShared
// supplies. Later siblings are drawn over earlier ones, so the backdrop must stay first and the
// win effect must precede the header, whose stars share its centre at 410.
GameObject* BuildSettlementView(Transform* parent) {
  OverlayArt::Register();
  SkinArt::RegisterShared();
  GameObject* root = ViewRoot(parent, "SettlementView", 40);
  auto* setting = root->GetComponent<ViewSetting>();
  setting->hasBack = false;
  Transform* t = root->transform();
  Backdrop(t, "Backdrop", "Atlas/Overlay/backdrop", Color::white());
  GameObject* fx = Node(t, "winEffect", {0.5f, 0.5f}, {0, 410}, {760, 760});
  AddImage(Stretch(GameObject::Create("Rays", fx->transform())), "ViewArt/rays", {1, 0.9f, 0.6f, 0.35f})
      ->raycastTarget = false;
  ImageNode(fx->transform(), "Glow", "ViewArt/glow", {0.5f, 0.5f}, {0, 0}, {480, 480}, {1, 0.85f, 0.5f, 0.7f})
      ->raycastTarget = false;
  fx->SetActive(false);

  // Added before the builders run because BuildButtons needs the view for its click handlers. At
  // this moment the elements do not exist yet, so the view's lookups by name have to wait until
  // this function has finished.
  auto* view = root->AddComponent<SettlementView>();
  BuildHeader(t);
  BuildResultPanel(t);
  BuildNextSong(t);
  BuildGiftPanel(t);
  BuildButtons(t, view);
  return root;
}

// Registers the builder under the view's path while static objects are initialised. Everything
// else here is local to this file, so this object is the only way to reach the template.
const TemplateRegistration kSettlement(SettlementView::kPath, &BuildSettlementView);

}  // namespace
