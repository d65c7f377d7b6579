// The template "Prefab/PianoPrepareView": the prepare overlay over the play field, 720 × 1280 units.
#include <string>

#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "Tool/UIScale.h"
#include "View/PianoGame/OverlayArt.h"
#include "View/PianoGame/OverlayTemplateKit.h"
#include "View/PianoGame/PianoPrepareView.h"
#include "View/PianoGame/SkinArt.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace ViewKit;
using namespace OverlayTemplateKit;

// 0.29 × 1280 gives 371.2 units, used with anchors on the bottom edge, so it is a height above the
// bottom of the overlay and not an offset from its centre.
constexpr float kLineY = 0.29f * 1280;  // placed again from the play view's height at set-up

// The text is anchored to its parent's centre, so `pos` counts from there, and it gets a soft
// shadow 2 units below to stay readable over the play field.
Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color, Vector2 pos,
            Vector2 rect, bool bold = false) {
  Text* t = TextNode(parent, name, text, size, color, {0.5f, 0.5f}, pos, rect);
  if (bold) t->set_fontStyle(FontStyle::Bold);
  Shade(t->gameObject(), {0, 0, 0, 0.45f}, {0, -2});
  return t;
}

// The group hangs from the top edge, so it keeps its distance from that edge when the canvas is
// not 1280 units high. The back button is tied to its left side and the HP button to its right
// side.
void BuildTop(Transform* root) {
  GameObject* top = Node(root, "TopGroup", {0.5f, 1}, {0, -70}, {720, 120});
  UIButton* back = ButtonNode(top->transform(), "ReturnBtn", "Atlas/Overlay/back", "", {0, 0.5f}, {70, 0}, {88, 88});
  back->gameObject()->AddComponent<UIScale>();
  UIButton* hp = ButtonNode(top->transform(), "HpBtn", "Atlas/Overlay/pill", "", {1, 0.5f}, {-110, 0}, {170, 68});
  ImageNode(hp->transform(), "Heart", "Atlas/Overlay/heart", {0, 0.5f}, {34, 2}, {56, 56})->raycastTarget = false;
  Text* plus = TextNode(hp->transform(), "Plus", "+", 44, Color::white(), {1, 0.5f}, {-34, 2}, {50, 60});
  plus->set_fontStyle(FontStyle::Bold);
  // The view header gives this text's path as "TopGroup/HpBtn/Num", so the three node names must
  // stay in step with it. It starts empty and gets its number from the view.
  Text* count = TextNode(hp->transform(), "Num", "", 32, Color::white(), {0.5f, 0.5f}, {-4, 2}, {64, 56});
  count->set_fontStyle(FontStyle::Bold);
  count->raycastTarget = false;
}

void BuildModeSwitch(Transform* root) {
  GameObject* sw =
      ImageNode(root, "ModeSwitch", "Atlas/Overlay/pill", {0.5f, 0.5f}, {0, 480}, {380, 78}, Color{0, 0, 0, 0.45f})
          ->gameObject();
  struct Tab {
    const char* name;
    const char* word;
    float x;
    const char* sprite;
  };
  // The tab centres are 184 units apart and each tab is 176 wide, which leaves a gap of 8 between
  // them.
  for (const Tab& tab : {Tab{"Normal", "Prepare_Normal", -92, "Atlas/Overlay/tab"},
                         Tab{"Hard", "Prepare_Hard", 92, "Atlas/Overlay/tab_hard"}}) {
    GameObject* go = Node(sw->transform(), tab.name, {0.5f, 0.5f}, {tab.x, 0}, {176, 62});
    // The visible art sits in the child "Selected", which takes no raycasts, so this clear image
    // gives the button node itself a graphic of the full tab size.
    AddImage(go, "", Color::clear());
    go->AddComponent<UIButton>();
    // Both tabs are built with their mark active; showing it only on the chosen mode is left to
    // the view.
    Image* mark = ImageNode(go->transform(), "Selected", tab.sprite, {0.5f, 0.5f}, {0, 0}, {176, 62});
    mark->raycastTarget = false;
    Text* label = WordNode(go->transform(), "Text", tab.word, 30, Color::white(), {0.5f, 0.5f}, {0, 2}, {170, 56});
    label->set_fontStyle(FontStyle::Bold);
  }
  // It starts hidden because the choice is only meant for songs with a hard record.
  sw->SetActive(false);
}

void BuildInfo(Transform* root) {
  // Half the card's height is 210, so "LevelBg", anchored to the top edge, is centred at 210 and
  // "LevelNum" at 212 from the card's centre. Changing the height moves the plate but not the
  // number, so the two must be adjusted together.
  GameObject* card = ImageNode(root, "Info", "Atlas/Overlay/glass", {0.5f, 0.5f}, {0, 190}, {600, 420})->gameObject();
  Transform* t = card->transform();
  ImageNode(t, "LevelBg", "Atlas/Overlay/tab", {0.5f, 1}, {0, 0}, {170, 62});
  Label(t, "LevelNum", "1-1", 34, Color::white(), {0, 212}, {160, 56}, true);
  Label(t, "MusicName", "", 48, Color::white(), {0, 100}, {560, 64}, true);
  Label(t, "SingerName", "", 30, Ink::Soft, {0, 44}, {560, 44});
  GameObject* stars = Node(t, "Stars", {0.5f, 0.5f}, {0, -40}, {360, 100});
  // i = 0, 1, 2 gives x = -105, 0, 105 and the names "Star1" to "Star3". The middle star is 96
  // units wide against 84 and sits 8 higher, which leaves 15 units between neighbours (105 - 48 -
  // 42).
  for (int i = 0; i < 3; ++i)
    ImageNode(stars->transform(), "Star" + std::to_string(i + 1), "Atlas/Settlement/星星_无色", {0.5f, 0.5f},
              {-105 + 105.f * float(i), i == 1 ? 8.f : 0.f}, {i == 1 ? 96.f : 84.f, i == 1 ? 96.f : 84.f});
  Label(t, "HighestScore", "", 32, Color::white(), {0, -118}, {560, 46});
  Text* combo = Label(t, "AllPerfect", "All Perfect", 36, Color::white(), {0, -168}, {560, 50}, true);
  // The mark is off until the view has an earned combo to show, so its placeholder words do not
  // appear for a fresh song.
  combo->gameObject()->SetActive(false);
  // This comes last so that the texts and stars built above already exist when it runs.
  NoRaycasts(card);
}

// The x positions -270, -90 and 90 are the centres of the first three quarters of the 720-unit
// width, each quarter being 180 wide. The three nodes are direct children of the root, anchored to
// its bottom edge.
void BuildLine(Transform* root) {
  // The skin button, the difficulty and the start tile stand on the judgement line.
  UIButton* skin = ButtonNode(root, "SkinBtn", "Atlas/Overlay/skin", "", {0.5f, 0}, {-270, kLineY}, {112, 112});
  Text* caption =
      WordNode(skin->transform(), "Caption", "Prepare_Skin", 24, Color::white(), {0.5f, 0}, {0, -22}, {160, 34});
  caption->set_fontStyle(FontStyle::Bold);
  Shade(caption->gameObject(), {0, 0, 0, 0.45f}, {0, -2});
  skin->gameObject()->SetActive(false);

  GameObject* diff =
      ImageNode(root, "Difficulty", "Atlas/Overlay/pill", {0.5f, 0}, {-90, kLineY}, {160, 56}, Color{0, 0, 0, 0.4f})
          ->gameObject();
  Text* d = TextNode(diff->transform(), "DifficultyText", "", 28, Color::white(), {0.5f, 0.5f}, {0, 2}, {150, 50});
  d->set_fontStyle(FontStyle::Bold);
  diff->GetComponent<Image>()->raycastTarget = false;

  GameObject* start =
      ImageNode(root, "StartSlider", "Atlas/Overlay/start", {0.5f, 0}, {90, kLineY}, {172, 344})->gameObject();
  // The tile itself has to receive the press, while the circle and heart laid on it are switched
  // off for raycasts.
  start->GetComponent<Image>()->raycastTarget = true;
  Transform* s = start->transform();
  Image* circle = ImageNode(s, "startCircle", "Atlas/Overlay/burst", {0.5f, 0.5f}, {0, 0}, {120, 120});
  circle->raycastTarget = false;
  // The circle is active but scaled to zero, so it stays unseen until something scales it up.
  circle->transform()->set_localScale({0, 0, 0});
  GameObject* particles = GameObject::Create("particles", s);
  auto* ps = particles->AddComponent<ParticleSystem>();
  ps->main.loop = true;
  ps->main.startLifetime = {0.6f, 1.2f};
  ps->main.startSpeed = {30.f, 80.f};
  ps->main.startSize = {6.f, 12.f};
  ps->main.startColor = Ink::Gold;
  // At 14 particles a second living 0.6 to 1.2 seconds, roughly 8 to 17 are alive at a time.
  // Raising the rate or the lifetime raises that count in proportion.
  ps->emission.rateOverTime = 14;
  ps->shape.angle = 180;
  ps->shape.radius = 70;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = Color::white();
  ps->colorOverLifetime.end = {1, 1, 1, 0};
  ps->renderer.sprite = "Atlas/Common/circle";
  Text* go = WordNode(s, "StartText", "Prepare_Start", 40, Color::white(), {0.5f, 0.5f}, {0, -60}, {170, 56});
  go->set_fontStyle(FontStyle::Bold);
  Shade(go->gameObject(), {0, 0, 0, 0.5f}, {0, -2});
  ImageNode(s, "CostHeart", "Atlas/Overlay/heart", {0.5f, 0.5f}, {-24, -112}, {38, 38})->raycastTarget = false;
  // The odd name, with its space and brackets, is the path under which the view header lists the
  // cost text, so it must be kept exactly. "x0" is only a placeholder.
  Text* cost = TextNode(s, "StartText (1)", "x0", 28, Ink::Gold, {0.5f, 0.5f}, {18, -112}, {80, 40});
  cost->set_fontStyle(FontStyle::Bold);

  UIButton* control = ButtonNode(root, "ControlBtn", "Atlas/Common/btn_grey", "", {1, 0}, {-70, 70}, {80, 80});
  control->gameObject()->SetActive(false);
}

GameObject* BuildPianoPrepareView(Transform* parent) {
  // Both registrations run before the first node, because the nodes below name their sprites as
  // they are built.
  OverlayArt::Register();
  SkinArt::RegisterShared();
  GameObject* root = ViewRoot(parent, "PianoPrepareView", 30);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  Transform* t = root->transform();
  // A soft shade over the play field that leaves the lanes visible.
  GameObject* dim = Backdrop(t, "Dim", "", Color{0.02f, 0.02f, 0.08f, 0.35f});
  dim->GetComponent<Image>()->raycastTarget = true;  // the play field under the overlay takes no touches
  // The groups are created after "Dim", which makes them later siblings that lie in front of the
  // shade and can still be pressed.
  BuildTop(t);
  BuildModeSwitch(t);
  BuildInfo(t);
  BuildLine(t);
  // The component is added once the groups are in place, so the nodes that its fields refer to by
  // path already exist.
  auto* view = root->AddComponent<PianoPrepareView>();
  // On desktop a mouse is one finger: the keys play the lanes.
  view->OpenControl = true;
  return root;
}

// This object's constructor runs during static initialisation and ties the path to the builder;
// nothing here calls the builder directly.
const TemplateRegistration kPrepare(PianoPrepareView::kPath, &BuildPianoPrepareView);

}  // namespace
