// The template "Prefab/PianoGameView": the play field laid out for 720 × 1280 units.
#include <cmath>
#include <cstdio>
#include <string>

#include "Effect/ViewCoinFlyEffect.h"
#include "Main/UIView.h"
#include "Tool/AudioVisualization2D.h"
#include "Main/ViewSetting.h"
#include "Tool/UIButton.h"
#include "View/PianoGame/BoosterUnit.h"
#include "View/PianoGame/ControlByKeyboard.h"
#include "View/PianoGame/EnergyPanel.h"
#include "View/PianoGame/PianoGameView.h"
#include "View/PianoGame/PlayTemplateKit.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/StarLinePanel.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/loop/time.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace PlayTemplateKit;

namespace {

constexpr Color kInk{1, 1, 1, 1};
constexpr Color kShade{0, 0, 0, 0.55f};

// Shorthand used wherever a builder hands a node's rect to the view or one of its panels.
engine::RectTransform* RT(GameObject* go) { return go->rectTransform(); }
// Keeps the hue of a colour and replaces its alpha, so tints can be written as an opaque hex value
// plus a strength.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// The three-two-one shown when a pause ends: one digit a second while active.
class CountDownDigits : public engine::Component {
 public:
  // Assigned by the builder after the component has been added. Show tolerates it being empty.
  engine::Ref<engine::Text> digit;

 protected:
  // Starts the count again from three on each activation. shown_ is kept while the object is off,
  // so an object hidden during the 3 returns with its text in place and without a second pop.
  void OnEnable() override {
    t_ = 0;
    Show(3);
  }
  void Update() override {
    // Counts deltaTime, whereas HandBob below runs on unscaled time.
    t_ += engine::Time::deltaTime();
    // At 0.9 s this gives 3, at 1.0 s it gives 2, and from 2.0 s on it stays at 1. The component
    // does not switch itself off, so the end of the count is up to whoever activated it.
    Show(t_ < 1 ? 3 : (t_ < 2 ? 2 : 1));
  }

 private:
  // Called each frame, but acts just on a change of digit; otherwise the pop would restart every
  // frame and never settle.
  void Show(int n) {
    engine::Text* d = digit.Get();
    // An empty reference returns before shown_ is stored, so if OnEnable runs before the text is
    // assigned, a later Update still writes the digit.
    if (!d || n == shown_) return;
    shown_ = n;
    char b[4];
    std::snprintf(b, sizeof b, "%d", n);
    d->set_text(b);
    engine::Transform* t = d->transform();
    // A pop still running from the previous digit would keep writing the scale and fight the new
    // one. SetTarget below ties the tween to this transform so that this call can find it.
    engine::KillTweensOf(t, false);
    // The digit starts at 1.6 times its size and settles to 1 in 0.3 s, well inside the second it
    // is shown.
    t->set_localScale({1.6f, 1.6f, 1});
    engine::TweenScale(t, 1.f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(t);
  }
  float t_ = 0;
  // Zero matches none of the digits 3, 2 and 1, so the first Show is not mistaken for a repeat.
  int shown_ = 0;
};

// The finish banner: swells in whenever it is shown.
class FinishBanner : public engine::Component {
 protected:
  // The scale is reset on each activation, so the swell from 0.3 to 1 replays. The old tween is
  // stopped first because it would otherwise overwrite the starting scale.
  void OnEnable() override {
    engine::Transform* t = transform();
    engine::KillTweensOf(t, false);
    t->set_localScale({0.3f, 0.3f, 1});
    engine::TweenScale(t, 1.f, 0.35f).SetEase(engine::Ease::OutBack).SetTarget(t);
  }
};

// The guiding hand bobs towards the tile it points at.
class HandBob : public engine::Component {
 protected:
  void Update() override {
    // Unscaled time keeps the hand moving at the same pace whatever the game's time scale is.
    t_ += engine::Time::unscaledDeltaTime();
    engine::Vector3 p = transform()->localPosition();
    // Writes an absolute height between -84 and -56, one bob taking about 1.05 s (2π / 6). The -70
    // repeats the height the hand is given in BuildPianoGameView, so the two change together; x
    // and z are left to whoever moves the hand.
    transform()->set_localPosition({p.x, -70 + 14 * std::sin(t_ * 6), p.z});
  }
  float t_ = 0;
};

// The data of the finish animation: one bone, the two animations the finish plays.
std::shared_ptr<const engine::SkeletonData> FinishSkeleton() {
  // The data holds no picture, just a bone and two named animations. What the player sees at the
  // finish is the Banner node placed under the skeleton's object.
  auto data = std::make_shared<engine::SkeletonData>();
  data->name = "accomplished";
  engine::BoneData root;
  root.name = "root";
  data->bones.push_back(root);
  data->animations.push_back(std::make_shared<engine::Animation>("结算衔接01", 0.6f));
  data->animations.push_back(std::make_shared<engine::Animation>("结算衔接02", 1.0f));
  return data;
}

// Makes a node with a text and a soft shadow two units below it. It returns the text rather than
// the node, so callers can set the style or store it in a panel.
engine::Text* TextNode(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
                       Vector2 anchor, Vector2 pos, Vector2 rect,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  GameObject* go = Node(parent, name, anchor, pos, rect);
  engine::Text* t = AddText(go, text, size, color, align);
  Shade(go, kShade, {0, -2});
  return t;
}

// Builds the score bar and fills in the references of StarLinePanel. The judgement effects hang
// from ui instead of the panel, because they sit in the middle of the field while the panel is
// pinned to the top left corner.
void BuildScoreBar(Transform* ui, PianoGameView* view) {
  GameObject* panel = Node(ui, "StarLinePanel", {0, 1}, {100, -20}, {430, 120}, {0, 1});
  auto* bar = panel->AddComponent<StarLinePanel>();
  view->StarLinePanel = bar;
  GameObject* track = Node(panel->transform(), "Bar", {0, 1}, {15, -38}, {400, 18}, {0, 0.5f});
  AddImage(track, "Atlas/InGame/bar", {0, 0, 0, 0.45f});
  bar->lineRt = RT(track);
  // Zero width with the pivot on the left edge: changing the width alone makes the fill grow to
  // the right from the start of the track.
  GameObject* fill = Node(track->transform(), "Fill", {0, 0.5f}, {0, 0}, {0, 18}, {0, 0.5f});
  AddImage(fill, "Atlas/InGame/bar", Color::Hex(0xFFC93C));
  bar->line = RT(fill);
  const float marks[] = {0.3f, 0.6f, 0.9f};  // the stars' thresholds as shares of the maximum
  for (int i = 0; i < 3; ++i) {
    // 400 is the width of the track, so the stars stand at 120, 240 and 360. A change of the
    // track's width has to be repeated here.
    GameObject* star =
        Node(track->transform(), "Star" + std::to_string(i + 1), {0, 0.5f}, {400 * marks[i], 0}, {46, 46});
    bar->starImgs.emplace_back(AddImage(star, "Atlas/Settlement/星星_无色"));
  }
  GameObject* point = Node(track->transform(), "Point", {0, 0.5f}, {0, 0}, {26, 26});
  AddImage(point, "Atlas/InGame/dot", Color::white());
  // A child of the point, so it travels along the track with it and needs no positioning of its
  // own.
  GameObject* glow = Node(point->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {70, 70});
  AddImage(glow, "Atlas/InGame/glow", Alpha(Color::Hex(0xFFE38A), 0.9f));
  glow->SetActive(false);
  bar->movingpoint = RT(point);
  bar->movingpointEffect = glow;
  bar->text = TextNode(panel->transform(), "Score", "0", 46, kInk, {0.5f, 1}, {0, -92}, {300, 60});
  bar->text->set_fontStyle(engine::FontStyle::Bold);

  // The judgement of the last hit, in the upper middle of the field.
  GameObject* perfectFx = Node(ui, "PerfectEffect", {0.5f, 0.66f}, {0, 0}, {520, 220});
  AddImage(perfectFx, "Atlas/InGame/glow", Alpha(Color::Hex(0xFFD37A), 0.45f));
  auto* fxAnim = perfectFx->AddComponent<engine::Animator>();
  fxAnim->AddState("Show", 0.4f);
  fxAnim->AddState("Booster", 0.4f);
  // The first name is the trigger, the second the state it leads to. They differ for the ordinary
  // hit: the trigger "Normal" plays the state "Show".
  fxAnim->AddTrigger("Booster", "Booster");
  fxAnim->AddTrigger("Normal", "Show");
  GameObject* eval = Node(ui, "evaluation", {0.5f, 0.66f}, {0, 0}, {300, 90});
  auto* evalAnim = eval->AddComponent<engine::Animator>();
  evalAnim->AddState("Show", 0.3f);
  // The picture and the word sit one level below the animated node, so the judgement is animated
  // and switched as a whole through evaluation.
  GameObject* img = Node(eval->transform(), "Img", {0.5f, 0.5f}, {0, 0}, {280, 84});
  AddImage(img, "Atlas/InGame/PERFECT");
  bar->evaluation = eval;
  bar->evaluationWord = TextNode(img->transform(), "Word", "", 40, kInk, {0.5f, 0.5f}, {0, 2}, {280, 60});
  bar->evaluationWord->set_fontStyle(engine::FontStyle::Bold);
  // Shares the anchor of the judgement and hangs 70 units lower, so the two move together if the
  // anchor is changed in both places.
  GameObject* combo = Node(ui, "Combo", {0.5f, 0.66f}, {0, -70}, {240, 60});
  bar->ComboText = AddText(combo, "X0", 38, Color::Hex(0xFFE38A));
  bar->ComboText->set_fontStyle(engine::FontStyle::Bold);
  Shade(combo, kShade, {0, -2});
  auto* comboAnim = combo->AddComponent<engine::Animator>();
  comboAnim->AddState("Show", 0.3f);
  // The panel's animator is the one of the combo counter; those of PerfectEffect and evaluation
  // stay on their own nodes.
  bar->animator = comboAnim;
}

void BuildLivesAndCoins(Transform* ui, PianoGameView* view) {
  GameObject* lives = Node(ui, "Lives", {1, 1}, {-24, -40}, {180, 56}, {1, 0.5f});
  // The hearts are centred at 28, 88 and 148 in a row 180 wide. lifeItems receives them from left
  // to right, so an index into it is a position in the row.
  for (int i = 0; i < 3; ++i) {
    GameObject* heart =
        Node(lives->transform(), "Life" + std::to_string(i + 1), {0, 0.5f}, {28 + 60.f * float(i), 0}, {52, 52});
    view->lifeItems.emplace_back(AddImage(heart, "Atlas/Main/生命爱心"));
  }
  GameObject* coins = Node(ui, "Coin", {1, 1}, {0, -104}, {170, 56}, {1, 0.5f});
  GameObject* back = Node(coins->transform(), "Back", {1, 0.5f}, {-20, 0}, {150, 48}, {1, 0.5f});
  AddImage(back, "Atlas/InGame/bar", {0, 0, 0, 0.35f});
  GameObject* icon = Node(coins->transform(), "Icon", {1, 0.5f}, {-124, 0}, {46, 46});
  AddImage(icon, "Atlas/InGame/coin");
  // coincount is the rect of the coin icon, not of the number next to it.
  view->coincount = RT(icon);
  TextNode(coins->transform(), "Text", "0", 34, Color::Hex(0xFFE38A), {1, 0.5f}, {-60, 0}, {90, 48});
}

// Takes nearly the same place in the top right corner as Lives, which is why it starts switched
// off: with both on they would overlap.
void BuildEnergy(Transform* ui, PianoGameView* view) {
  GameObject* energy = Node(ui, "Energy", {1, 1}, {-24, -44}, {230, 70}, {1, 0.5f});
  GameObject* frame = Node(energy->transform(), "EnergyBg", {1, 0.5f}, {-6, 0}, {40, 62}, {1, 0.5f});
  AddImage(frame, "Atlas/InGame/bar", {0, 0, 0, 0.5f});
  // Anchored and pivoted at the bottom, so a change of height moves just the upper edge. At 50
  // units, starting 6 above the floor of the 62-unit frame, it leaves 6 free at the top.
  GameObject* fill = Node(frame->transform(), "Image", {0.5f, 0}, {0, 6}, {28, 50}, {0.5f, 0});
  AddImage(fill, "Atlas/InGame/bar", Color::Hex(0x6CF08A));
  // heal and shield are centred on the fill, not on the frame, so they shift with it when its
  // height changes.
  GameObject* heal = Node(fill->transform(), "heal", {0.5f, 0.5f}, {0, 0}, {90, 90});
  AddImage(heal, "Atlas/InGame/glow", Alpha(Color::Hex(0x6CF08A), 0.9f));
  heal->SetActive(false);
  GameObject* shield = Node(fill->transform(), "shield", {0.5f, 0.5f}, {0, 0}, {80, 80});
  AddImage(shield, "Atlas/InGame/ring", Color::Hex(0x8FD3FF));
  shield->SetActive(false);
  GameObject* items = Node(energy->transform(), "ItemGroup", {1, 0.5f}, {-56, 0}, {170, 56}, {1, 0.5f});
  // Places are counted from the right edge: item 104 is at -21 next to the energy bar and item 101
  // at -147. With a width of 40 the leftmost one ends at -167, just inside the group's 170.
  for (int i = 0; i < 4; ++i) {
    GameObject* slot =
        Node(items->transform(), "Item" + std::to_string(101 + i), {1, 0.5f}, {-21 - 42.f * float(3 - i), 0}, {40, 40});
    AddImage(slot, "Atlas/Booster/" + std::to_string(101 + i));
    TextNode(slot->transform(), "Count", "x0", 18, kInk, {0.5f, 0}, {0, -8}, {40, 20});
    slot->SetActive(false);
  }
  auto* panel = energy->AddComponent<EnergyPanel>();
  panel->bar = RT(fill);
  panel->itemGroup = RT(items);
  view->EnergyPanel = panel;
  energy->SetActive(false);
}

// Builds the four booster slots under the root instead of InGameUI, whose alpha is 0 until the
// start sequence fades it in; below that group the slots would be invisible before the song.
void BuildBoosterSlots(Transform* root, PianoGameView* view) {
  GameObject* group = Node(root, "SelectItemGroup", {0.5f, 0}, {0, 520}, {640, 150});
  auto* canvas = group->AddComponent<engine::Canvas>();
  // A canvas of its own with order 40 lifts the slots over the view's canvas, which has order 10.
  canvas->overrideSorting = true;
  canvas->sortingOrder = 40;
  for (int i = 0; i < 4; ++i) {
    // The slots are centred at -234, -78, 78 and 234, which leaves gaps of 32 between squares of
    // 124. The number in the name and the BoosterId below come from the same 101 + i and have to
    // stay equal.
    GameObject* slot = Node(group->transform(), "Booster" + std::to_string(101 + i), {0.5f, 0.5f},
                            {-234 + 156.f * float(i), 0}, {124, 124});
    // The trailing true is passed for the images of nodes that also get a UIButton, here and on
    // Stop.
    AddImage(slot, "Atlas/InGame/bar", Color::Hex(0xFFF8EE), true);
    AddImage(Node(slot->transform(), "itemIcon", {0.5f, 0.5f}, {0, 6}, {84, 84}), "");
    // The ring is 136 wide against the slot's 124, so it shows as a frame around the slot once
    // switched on.
    GameObject* above = Node(slot->transform(), "aboveItem", {0.5f, 0.5f}, {0, 0}, {136, 136});
    AddImage(above, "Atlas/InGame/ring", Color::Hex(0xFFC93C));
    above->SetActive(false);
    GameObject* tick = Node(slot->transform(), "Tick", {1, 1}, {-6, -6}, {42, 42});
    AddImage(tick, "Atlas/GamePrepare/加号");
    TextNode(slot->transform(), "amount", "1", 26, Color::Hex(0x4A3B2C), {0.5f, 0}, {0, 14}, {100, 30});
    GameObject* tip = Node(slot->transform(), "hp_recover", {0.5f, 1}, {0, 80}, {260, 90});
    AddImage(tip, "Atlas/InGame/bar", Color::Hex(0xFFF8EE));
    TextNode(tip->transform(), "Text", "", 22, Color::Hex(0x4A3B2C), {0.5f, 0.5f}, {0, 0}, {240, 80});
    tip->SetActive(false);
    slot->AddComponent<UIButton>();
    slot->AddComponent<BoosterUnit>()->BoosterId = 101 + i;
  }
  group->SetActive(false);
  view->itemGroups = group;
}

void BuildKeyHints(Transform* ui, float width) {
  GameObject* panel = Fill(ui, "ControlByKeyboard", 0);
  const char* keys[] = {"A", "S", "D", "F"};
  for (int i = 0; i < 4; ++i) {
    // Gives the lane centres measured from the middle of the field: at a width of 720 they are
    // -270, -90, 90 and 270, for lanes of 180.
    float x = (-3.f + 2.f * float(i)) * width / 8.f;
    GameObject* key = Node(panel->transform(), keys[i], {0.5f, 0}, {x, 70}, {64, 64});
    AddImage(key, "Atlas/InGame/dot", {1, 1, 1, 0.14f});
    AddText(Node(key->transform(), "Label", {0.5f, 0.5f}, {0, 0}, {64, 64}), keys[i], 32, {1, 1, 1, 0.7f});
  }
  panel->SetActive(false);
}

// Builds the whole tree and stores its nodes in the view. Siblings are drawn in the order they are
// created, so the order of the blocks is also the order of the layers: background, lane lines,
// tiles, judgement line, interface, finish.
GameObject* BuildPianoGameView(Transform* parent) {
  SkinArt::RegisterShared();
  GameObject* root = Fill(parent, "PianoGameView", 0);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = 10;
  root->AddComponent<engine::CanvasGroup>();
  auto* view = root->AddComponent<PianoGameView>();
  view->AddMustComponent();
  float width = RT(root)->rect().width, height = RT(root)->rect().height;
  // Both assignments belong to the if. A root that has no size yet would put all lanes at x = 0,
  // so it gets the full 720 × 1280; otherwise the measured width and height are kept together.
  if (width <= 0) width = 720, height = 1280;
  float sW = width * 0.25f;
  Transform* t = root->transform();

  GameObject* bg = Fill(t, "bgImage", 0);
  AddImage(bg, "", Color::white());

  // Three lines part the field into four lanes, at 180, 360 and 540 for a width of 720.
  for (int i = 0; i < 3; ++i) {
    GameObject* line = Node(t, "raceLine" + std::to_string(i), {0, 0}, {sW * float(i + 1), 0}, {2, height}, {0.5f, 0});
    AddImage(line, "Atlas/InGame/bar", {1, 1, 1, 0.12f});
    view->raceLineRt.emplace_back(RT(line));
  }
  for (int side = 0; side < 2; ++side) {
    GameObject* deco = Node(t, side ? "rightDeco" : "leftDeco", {side ? 1.f : 0.f, 0.5f}, {0, 0}, {90, height},
                            {side ? 1.f : 0.f, 0.5f});
    // Starts fully transparent and squashed to 0.3 of its height, so nothing shows at the edges
    // until the alpha is raised.
    engine::Image* img = AddImage(deco, "Atlas/InGame/glow", {1, 1, 1, 0});
    deco->transform()->set_localScale({1, 0.3f, 1});
    (side ? view->rightDeco : view->leftDeco) = img;
  }

  // The spectrum bars along the bottom, jumping on hits while the night layer is on.
  GameObject* spectrum = Node(t, "Spectrum", {0.5f, 0}, {0, 0}, {width, 260}, {0.5f, 0});
  for (int i = 0; i < 24; ++i) {
    // At a width of 720 each bar has a pitch of 30 and a width of 24, with the first centred at 15
    // and the last at 705.
    GameObject* b = Node(spectrum->transform(), "bar" + std::to_string(i), {0, 0},
                         {width / 24.f * (float(i) + 0.5f), 0}, {width / 24.f - 6, 260}, {0.5f, 0});
    engine::Image* img = AddImage(b, "Atlas/InGame/bar", {1, 1, 1, 0.22f});
    // The bars keep their full height of 260 and are revealed from the bottom by the fill amount,
    // so a jump needs no resizing. Zero hides them at the start.
    img->set_type(engine::Image::Type::Filled);
    img->set_fillMethod(engine::Image::FillMethod::Vertical);
    img->set_fillOrigin(0);
    img->set_fillAmount(0);
  }
  spectrum->AddComponent<AudioVisualization2D>();

  GameObject* layer = engine::GameObject::Create("sliderGroup", t);
  engine::RectTransform* l = RT(layer);
  // Stretched along the bottom edge with no height, so the y of a child anchored to it counts
  // upwards from the bottom of the field, as the judgement line's does.
  l->set_anchorMin({0, 0});
  l->set_anchorMax({1, 0});
  l->set_pivot({0.5f, 0});
  l->set_sizeDelta({0, 0});
  view->sliderGroup = l;
  // Lies inside sliderGroup with the same stretch, so coins and tiles share one coordinate system
  // and move together when the parent moves.
  GameObject* coins = engine::GameObject::Create("coinGroup", layer->transform());
  engine::RectTransform* c = RT(coins);
  c->set_anchorMin({0, 0});
  c->set_anchorMax({1, 0});
  c->set_pivot({0.5f, 0});
  c->set_sizeDelta({0, 0});
  view->coinGroup = c;
  // Keeps the coins behind the tiles, which are drawn later as later siblings.
  coins->transform()->SetAsFirstSibling();

  GameObject* line = engine::GameObject::Create("line", t);
  engine::RectTransform* lr = RT(line);
  lr->set_anchorMin({0, 0});
  lr->set_anchorMax({1, 0});
  lr->set_pivot({0.5f, 0.5f});
  lr->set_sizeDelta({0, 6});
  // On a field 1280 high the line is at 371.2. The share 0.29 is repeated for RevivePanel below
  // and in PianoPrepareView, which lines its start tile up with it.
  lr->set_anchoredPosition({0, height * 0.29f});
  AddImage(line, "Atlas/InGame/bar", {1, 1, 1, 0.85f});
  // Has no image: it is just a rect 80 high around the line, much taller than the visible stroke
  // of 6.
  Node(line->transform(), "perfectLine", {0.5f, 0.5f}, {0, 0}, {width, 80});
  view->decisionLine = lr;

  GameObject* grace = Node(t, "RevivePanel", {0.5f, 0}, {0, height * 0.29f + 40}, {width, 140});
  AddImage(grace, "Atlas/InGame/glow", Alpha(Color::Hex(0x8FD3FF), 0.35f));
  TextNode(grace->transform(), "Text", "REVIVED", 34, Color::Hex(0xDDF3FF), {0.5f, 0.5f}, {0, 0}, {400, 50});
  grace->SetActive(false);
  view->RevivePanel = grace;

  // A tenth wider than a lane, 198 for a lane of 180, so the ring shows around a tile. The hand is
  // its child and follows when the circle is moved.
  GameObject* circle = Node(t, "guideCircle", {0.5f, 0.5f}, {0, 0}, {sW * 1.1f, sW * 1.1f});
  AddImage(circle, "Atlas/InGame/ring", Color::Hex(0xFFE38A));
  GameObject* hand = Node(circle->transform(), "hand", {0.5f, 0.5f}, {30, -70}, {110, 110});
  AddImage(hand, "Atlas/InGame/hand");
  auto* handAnim = hand->AddComponent<engine::Animator>();
  handAnim->AddState("Idle", 1, true);
  handAnim->AddState("Tap", 0.8f, true);
  handAnim->AddState("Hold", 0.8f, true);
  // The triggers are named after the kind of tile and the states after the gesture: a light tile
  // leads to "Tap", a long one to "Hold", and "Reset" returns to "Idle".
  handAnim->AddTrigger("Reset", "Idle");
  handAnim->AddTrigger("LightSlider", "Tap");
  handAnim->AddTrigger("LongSlider", "Hold");
  hand->AddComponent<HandBob>();
  hand->SetActive(false);
  circle->SetActive(false);

  // The in-play interface, faded in at the start.
  GameObject* ui = Fill(t, "InGameUI", 0);
  // The whole interface is invisible until the start sequence in PianoPrepareView raises this
  // alpha to 1.
  ui->AddComponent<engine::CanvasGroup>()->alpha = 0;
  GameObject* top = Node(ui->transform(), "TopShade", {0.5f, 1}, {0, 0}, {width, 190}, {0.5f, 1});
  AddImage(top, "Atlas/InGame/glow", {0, 0, 0, 0.0f});
  GameObject* stop = Node(ui->transform(), "Stop", {0, 1}, {52, -52}, {68, 68});
  AddImage(stop, "Atlas/InGame/pause", Color::white(), true);
  stop->AddComponent<UIButton>();
  BuildScoreBar(ui->transform(), view);
  BuildLivesAndCoins(ui->transform(), view);
  BuildEnergy(ui->transform(), view);
  BuildKeyHints(ui->transform(), width);
  GameObject* count = Node(ui->transform(), "count", {0.5f, 0.5f}, {0, 80}, {300, 300});
  auto* digits = count->AddComponent<CountDownDigits>();
  digits->digit = TextNode(count->transform(), "Digit", "3", 180, kInk, {0.5f, 0.5f}, {0, 0}, {300, 260});
  digits->digit->set_fontStyle(engine::FontStyle::Bold);
  // Switched off once it is complete; switching it on is what starts the count, through OnEnable.
  count->SetActive(false);
  view->countObj = count;

  GameObject* offer = nullptr;
  // The panel's own template is optional. If it is not registered or yields nothing, an empty node
  // one lane wide and two lanes high takes its place, so misspanel is set either way and has the
  // same name.
  if (engine::Templates::Has("Prefab/PianoGame/MissPanel")) {
    offer = engine::Templates::Instantiate("Prefab/PianoGame/MissPanel", t);
    if (offer) offer->set_name("misspanel");
  }
  if (!offer) offer = Node(t, "misspanel", {0.5f, 0.5f}, {0, 0}, {sW, 2 * sW});
  offer->SetActive(false);
  view->misspanel = offer;

  BuildBoosterSlots(t, view);

  GameObject* done = Fill(t, "accomplished", 0);
  auto* skeleton = done->AddComponent<engine::SkeletonGraphic>();
  skeleton->Initialize(FinishSkeleton());
  GameObject* banner = Node(done->transform(), "Banner", {0.5f, 0.5f}, {0, 120}, {620, 200});
  AddImage(banner, "Atlas/InGame/glow", Alpha(Color::Hex(0xFFD37A), 0.7f));
  engine::Text* title =
      TextNode(banner->transform(), "Title", "SONG COMPLETE", 58, kInk, {0.5f, 0.5f}, {0, 0}, {620, 90});
  title->set_fontStyle(engine::FontStyle::Bold);
  banner->AddComponent<FinishBanner>();
  // Just the parent is switched off. The banner stays active in itself, so showing "accomplished"
  // enables it too and FinishBanner plays its swell.
  done->SetActive(false);

  GameObject* fly = Fill(t, "coinFlyEffect", 0);
  fly->AddComponent<ViewCoinFlyEffect>();

  // The component sits on the root, while the node of the same name under InGameUI holds just the
  // key hints.
  root->AddComponent<ControlByKeyboard>();
  return root;
}

// Built during static initialization, this ties the view's path to the builder, so the view is
// created through the template registry without a direct call.
const engine::TemplateRegistration kRegistration(PianoGameView::kPath, &BuildPianoGameView);

}  // namespace
