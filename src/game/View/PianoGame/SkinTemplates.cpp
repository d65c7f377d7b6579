// The skin templates of the play field, one set per skin 2001–2004: the tap and hold tiles, the
// judgement line's effect, the background effect (Classic only) and the night layer; and the coin
// tile and the bonus effect of booster 104.
#include <algorithm>
#include <cmath>
#include <string>

#include "View/PianoGame/CoinClick.h"
#include "View/PianoGame/LabelGradient.h"
#include "View/PianoGame/NightEffect.h"
#include "View/PianoGame/PlayTemplateKit.h"
#include "View/PianoGame/SkinArt.h"
#include "View/PianoGame/SliderClick.h"
#include "View/PianoGame/Spinner.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/loop/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace PlayTemplateKit;

namespace {

// Replaces the colour's alpha instead of multiplying it, so whatever alpha the palette entry had
// is dropped.
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

engine::RectTransform* RT(GameObject* go) { return go->rectTransform(); }

// The label "+N" over a tile.
engine::Text* Label(Transform* parent, Vector2 anchor, Vector2 pos) {
  // The child has to be named "Text": SliderClick::InitOnce looks it up by that name when its text
  // field is unset.
  GameObject* go = Node(parent, "Text", anchor, pos, {180, 60});
  // Starts empty and with alpha 0. SliderClick::SetLabel later writes the "+N" and fades it in, so
  // the label stays unseen until points are shown.
  engine::Text* t = AddText(go, "", 40, {1, 1, 1, 0});
  t->set_fontStyle(engine::FontStyle::Bold);
  go->AddComponent<LabelGradient>();
  Shade(go, {0, 0, 0, 0.5f}, {0, -3});
  return t;
}

// Builds a tap tile and hands its parts to SliderClick, which from then on shows, hides and fades
// them through those fields. The parts are left in the look of an unpressed tile, the same one
// InitSlider restores when a pooled tile is used again.
GameObject* BuildLight(int skin, Transform* parent) {
  const SkinArt::Palette& p = SkinArt::Of(skin);
  Vector2 size = SkinArt::TileSize();
  GameObject* root = Node(parent, "LightSlider", {0.5f, 0.5f}, {0, 0}, size);
  engine::Image* face = AddImage(root, SkinArt::AtlasSprite(skin, "tap"), Color::white(), true);
  auto* tile = root->AddComponent<SliderClick>();
  tile->selfImage = face;

  GameObject* idle = Node(root->transform(), "idle", {0.5f, 0}, {0, 14}, {size.x - 28, 8});
  // On a tap, clickedObj is the look before the press: InitSlider enables it and PointerDown
  // disables it. BuildLong uses the same field the other way round.
  tile->clickedObj = AddImage(idle, SkinArt::AtlasSprite(skin, "line"), Alpha(p.accent, 0.85f));
  GameObject* deco = Node(root->transform(), "lightdeco", {0.5f, 0.5f}, {0, 0}, {56, 56});
  tile->lightdeco = AddImage(deco, SkinArt::AtlasSprite(skin, "deco"), Color::white());
  GameObject* deco2 = Fill(root->transform(), "lightdeco2", 2);
  // The group lets SliderClick dim the edge through one alpha: 1 when the tile is set up, 0.2 once
  // it is pressed.
  tile->lightdeco2 = deco2->AddComponent<engine::CanvasGroup>();
  AddImage(Fill(deco2->transform(), "edge", 0), SkinArt::AtlasSprite(skin, "glow"), Alpha(p.accent, 0.22f));
  // The glow is larger than the tile so that it shows around it: a 180 by 320 tile gets 270 by
  // 368. It stays inactive until PointerDown.
  GameObject* glow = Node(root->transform(), "effect", {0.5f, 0.5f}, {0, 0}, {size.x * 1.5f, size.y * 1.15f});
  AddImage(glow, SkinArt::AtlasSprite(skin, "glow"), Alpha(p.accent, 0.95f));
  glow->SetActive(false);
  tile->effect = RT(glow);
  GameObject* flash = Fill(root->transform(), "clickImg", 0);
  // Alpha 0 hides the flash at rest. PointerDown fades it to 1 and back to 0.
  tile->clickImgs.emplace_back(AddImage(flash, SkinArt::AtlasSprite(skin, "tap"), {1, 1, 1, 0}));
  GameObject* miss = Fill(root->transform(), "miss", 0);
  // No sprite is given here because SliderClick::Flash loads the skin's miss sprite when it is
  // needed. For a skin without one the overlay stays disabled and Flash fades the tile's own face.
  engine::Image* missImg = AddImage(miss, "", {1, 1, 1, 0});
  missImg->set_enabled(false);
  missImg->set_type(engine::Image::Type::Sliced);
  tile->missImage = missImg;
  if (p.starDeco)
    AddImage(Node(root->transform(), "starDeco", {0.5f, 1}, {0, -26}, {40, 40}), SkinArt::AtlasSprite(skin, "deco"),
             Color::white());
  tile->text = Label(root->transform(), {0.5f, 0.5f}, {0, 0});
  // Comes after effect is assigned, because SetSize also scales that glow to the width.
  tile->SetSize(size.x, size.y);
  return root;
}

// Builds a hold whose moving parts (fill, pressed look, rider, glow) are anchored to the bottom
// edge, since SliderClick::Update moves them upward as the hold is played. The cap alone is
// anchored to the top, where the hold ends.
GameObject* BuildLong(int skin, Transform* parent) {
  const SkinArt::Palette& p = SkinArt::Of(skin);
  Vector2 size = SkinArt::TileSize();
  float sW = size.x;
  GameObject* root = Node(parent, "LongSlider", {0.5f, 0.5f}, {0, 0}, {sW, size.y * 2}, {0.5f, 0.25f});
  AddImage(root, SkinArt::AtlasSprite(skin, "hold"), Color::white(), true);
  auto* tile = root->AddComponent<SliderClick>();
  tile->selfImage = root->GetComponent<engine::Image>();
  // One alpha for the whole hold: EndLong dims it after the release, and Flash fades it when the
  // skin has no miss sprite.
  tile->selfCanvasGroup = root->AddComponent<engine::CanvasGroup>();
  // Makes the glow climb with the fill in Update; InitSlider then puts it back at the bottom.
  tile->EffectMove = true;
  tile->rotatePressedLook = p.rotatingLook;

  // A faint guide down the middle of the hold.
  GameObject* guide = engine::GameObject::Create("guide", root->transform());
  engine::RectTransform* g = RT(guide);
  g->set_anchorMin({0.5f, 0});
  g->set_anchorMax({0.5f, 1});
  // With the anchors at the bottom and top edges, the y value is relative to the parent: the guide
  // is always 40 shorter than the hold, for example 600 in a hold of 640.
  g->set_sizeDelta({6, -40});
  AddImage(guide, SkinArt::AtlasSprite(skin, "line"), Alpha(p.holdFill, 0.35f));

  // Update changes just the height of this rect, so it must be fixed at the bottom to grow upward.
  // Half the width is also the height InitSlider resets it to while InitImageHeight is negative.
  GameObject* fill = Node(root->transform(), "img", {0.5f, 0}, {0, 0}, {sW - 20, sW * 0.5f}, {0.5f, 0});
  AddImage(fill, SkinArt::AtlasSprite(skin, "fill"), Alpha(p.holdFill, 0.92f));
  tile->img = RT(fill);
  GameObject* pressed = Node(root->transform(), "pressed", {0.5f, 0}, {0, sW * 0.5f}, {sW * 0.7f, sW * 0.7f});
  tile->clickedObj = AddImage(pressed, SkinArt::AtlasSprite(skin, p.rotatingLook ? "deco" : "glow"),
                              p.rotatingLook ? Color::white() : Alpha(p.accent, 0.8f));
  tile->clickedObj->set_enabled(false);
  // The spinner is added switched off; PointerDown starts it and EndLong stops it, both under
  // rotatePressedLook.
  if (p.rotatingLook) pressed->AddComponent<Spinner>()->set_enabled(false);
  GameObject* cap = Node(root->transform(), "finish", {0.5f, 1}, {0, 0}, {sW - 12, 22}, {0.5f, 1});
  AddImage(cap, SkinArt::AtlasSprite(skin, "line"), Color::white());
  // Hidden until Update finds the hold filled to its full height.
  cap->SetActive(false);
  tile->finishclickedObj = cap;
  // Starts one tile width up, the height InitSlider returns it to and the point from which Update
  // begins to move it.
  GameObject* rider = Node(root->transform(), "decoMove", {0.5f, 0}, {0, sW}, {64, 64});
  AddImage(rider, SkinArt::AtlasSprite(skin, "deco"), Color::white());
  rider->AddComponent<Spinner>()->set_enabled(false);
  tile->decoMove = RT(rider);
  GameObject* glow = Node(root->transform(), "effect", {0.5f, 0}, {0, 0}, {sW * 1.6f, sW * 1.6f});
  AddImage(glow, SkinArt::AtlasSprite(skin, "glow"), Alpha(p.accent, 0.95f));
  glow->SetActive(false);
  tile->effect = RT(glow);
  GameObject* miss = Fill(root->transform(), "miss", 0);
  engine::Image* missImg = AddImage(miss, "", {1, 1, 1, 0});
  missImg->set_enabled(false);
  missImg->set_type(engine::Image::Type::Sliced);
  tile->missImage = missImg;
  if (p.starDeco)
    AddImage(Node(root->transform(), "starDeco", {0.5f, 0}, {0, sW}, {40, 40}), SkinArt::AtlasSprite(skin, "deco"),
             Color::white());
  tile->text = Label(root->transform(), {0.5f, 0}, {0, sW * 0.5f});
  // The touch area reaches beyond both ends of the hold.
  GameObject* area = Node(root->transform(), "trigger", {0.5f, 0}, {0, -150}, {sW, size.y * 2 + 300}, {0.5f, 0});
  AddImage(area, "", Color::clear(), true);
  // TriggerClick::Awake climbs the parents to find its SliderClick, so the area has to stay below
  // root.
  tile->triggerClick = area->AddComponent<TriggerClick>();
  // A height of 0 tells SetSize to keep the current height and to place the star one width up.
  tile->SetSize(sW, 0);
  return root;
}

// The judgement line's glow and its particles.
GameObject* BuildLine(int skin, Transform* parent) {
  const SkinArt::Palette& p = SkinArt::Of(skin);
  GameObject* root = Node(parent, "判定线", {0.5f, 0.5f}, {0, 0}, {720, 80});
  AddImage(Fill(root->transform(), "glow", 0), SkinArt::AtlasSprite(skin, "glow"), Alpha(p.accent, 0.55f));
  for (const char* name : {"spark", "burst"}) {
    auto* ps = engine::GameObject::Create(name, root->transform())->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.3f;
    ps->main.startColor = p.accent;
    // No steady stream: a play of the system gives one burst of 12 at time 0. As looping and
    // playOnAwake are off, nothing appears until other code plays it.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back({0, 12});
  }
  return root;
}

// Slow lights drifting over the Classic background.
class DriftingLights : public engine::Component {
 protected:
  void Update() override {
    const float dt = engine::Time::deltaTime();
    t_ += dt;
    int i = 0;
    for (Transform* c : transform()->children()) {
      engine::Vector3 pos = c->localPosition();
      // The sine is a speed, not a position, so lights keep the places they were built at. The
      // first one rises about 50 units above its start and comes back in roughly 10.5 seconds; the
      // 1.7 per index keeps the others out of step.
      pos.y += std::sin(t_ * 0.6f + float(i) * 1.7f) * 15.f * dt;  // at most 15 units a second
      c->set_localPosition(pos);
      ++i;
    }
  }
  float t_ = 0;
};

GameObject* BuildBgEffect(int skin, Transform* parent) {
  GameObject* root = Fill(parent, "bgEffect", 0);
  const Vector2 spots[] = {{-230, 260}, {180, 420}, {-60, -120}, {250, -300}, {-260, -420}, {40, 560}};
  int i = 0;
  for (Vector2 s : spots) {
    // Diameters repeat in threes: 90, 140, 190, then 90 again.
    float d = 90 + float(i % 3) * 50;
    AddImage(Node(root->transform(), "light" + std::to_string(i), {0.5f, 0.5f}, s, {d, d}), "Atlas/InGame/glow",
             Alpha(Color::Hex(0x7FA8FF), 0.16f));
    ++i;
  }
  root->AddComponent<DriftingLights>();
  (void)skin;
  return root;
}

GameObject* BuildNight(int skin, Transform* parent) {
  const SkinArt::Palette& p = SkinArt::Of(skin);
  GameObject* root = Fill(parent, "bgNight", 0);
  root->SetActive(false);  // activated by the play state once placed
  GameObject* bg = Node(root->transform(), "bg", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // One alpha covers the shades and the animated lights below, and at 0 they are invisible even
  // when the root is activated.
  bg->AddComponent<engine::CanvasGroup>()->alpha = 0;
  AddImage(Fill(bg->transform(), "shade", 0), "Atlas/InGame/glow", Alpha(p.accent, 0.35f));
  AddImage(Fill(bg->transform(), "bg (1)", 0), "Atlas/InGame/glow", Alpha(Color::Hex(0xFFFFFF), 0.08f));
  auto* lights = engine::GameObject::Create("animation", bg->transform())->AddComponent<engine::Animator>();
  lights->AddState("Show", 1.2f, true);
  if (skin == 2002) {
    // These nodes get no image, so they draw nothing themselves; they add named places to the
    // Starlight tree.
    Node(lights->transform(), "moveGroup1", {0.5f, 0.5f}, {-120, 0}, {10, 10});
    Node(lights->transform(), "moveGroup2", {0.5f, 0.5f}, {140, 0}, {10, 10});
    GameObject* back = Fill(root->transform(), "BackBG", 0);
    Node(back->transform(), "originalTree", {0.5f, 0.5f}, {-120, -300}, {10, 10});
    Node(back->transform(), "originalBuilding", {0.5f, 0.5f}, {140, -300}, {10, 10});
  }
  for (int side = 0; side < 2; ++side) {
    GameObject* glow = Node(root->transform(), side ? "SideRight" : "SideLeft", {0.5f, 0.5f}, {0, 0}, {160, 1400});
    // Both side glows are built at the centre with alpha 0, so they show nothing as built.
    AddImage(glow, "Atlas/InGame/glow", Alpha(p.accent, 0));
  }
  GameObject* mask = Fill(root->transform(), "mask", 0);
  mask->AddComponent<engine::RectMask2D>();
  Node(mask->transform(), "envelope", {0.5f, 0.5f}, {0, 0}, {720, 1280});
  auto* night = root->AddComponent<NightEffect>();
  // While it is disabled, SliderClick::PointerDown passes it no taps, because it tests
  // isActiveAndEnabled first.
  night->set_enabled(false);
  auto* tap = engine::GameObject::Create("TapParticles", root->transform())->AddComponent<engine::ParticleSystem>();
  tap->main.playOnAwake = false;
  tap->main.loop = false;
  night->TapParticles = tap;
  auto* ambient = engine::GameObject::Create("particles", root->transform())->AddComponent<engine::ParticleSystem>();
  ambient->main.playOnAwake = false;
  night->particles = ambient;
  return root;
}

GameObject* BuildCoin(Transform* parent) {
  Vector2 size = SkinArt::TileSize();
  GameObject* root = Node(parent, "CoinSlider", {0.5f, 0.5f}, {0, 0}, size);
  AddImage(root, "", Color::clear(), true);  // the touch area: the whole slot
  // Half the shorter side keeps the coin round and inside the slot: a 180 by 320 tile gives 90.
  float d = std::min(size.x, size.y) * 0.5f;
  engine::Image* face = AddImage(Node(root->transform(), "face", {0.5f, 0.5f}, {0, 0}, {d, d}), "Atlas/InGame/coin");
  GameObject* coin = Node(root->transform(), "coin", {0.5f, 0.5f}, {0, 0}, {70, 70});
  AddImage(coin, "Atlas/InGame/coin", Color::white());
  coin->SetActive(false);
  auto* click = root->AddComponent<CoinClick>();
  click->img = face;
  click->coin = RT(coin);
  return root;
}

GameObject* BuildBonus(Transform* parent) {
  GameObject* root = Node(parent, "104", {0.5f, 0.5f}, {0, 0}, {220, 220});
  AddImage(root, "Atlas/InGame/glow", Alpha(Color::Hex(0xFFD23F), 0.85f));
  AddImage(Node(root->transform(), "star", {0.5f, 0.5f}, {0, 0}, {90, 90}), "Atlas/Settlement/星星_有色",
           Color::white());
  return root;
}

// Stores builders under the prefab paths; no object or sprite is made until a template is asked
// for. The lambdas capture skin by value because they run long after this call has returned.
void RegisterSkin(int skin) {
  std::string id = std::to_string(skin);
  std::string folder = "Skin" + id + "/";
  engine::Templates::Register(folder + id + "_LightSlider.prefab", [skin](Transform* parent) {
    // The art is registered before the build, so the atlas paths used by the builder can be
    // resolved. Repeating it for later copies is harmless, as present entries stay.
    SkinArt::Register(skin);
    return BuildLight(skin, parent);
  });
  engine::Templates::Register(folder + id + "_LongSlider.prefab", [skin](Transform* parent) {
    SkinArt::Register(skin);
    return BuildLong(skin, parent);
  });
  engine::Templates::Register(folder + "判定线.prefab", [skin](Transform* parent) {
    SkinArt::Register(skin);
    return BuildLine(skin, parent);
  });
  if (skin == 2001)
    engine::Templates::Register(folder + "bgEffect.prefab", [skin](Transform* parent) {
      SkinArt::Register(skin);
      return BuildBgEffect(skin, parent);
    });
  engine::Templates::Register(folder + "bgNight.prefab", [skin](Transform* parent) {
    SkinArt::Register(skin);
    return BuildNight(skin, parent);
  });
}

// The constructor does the registering, so it runs during static initialisation, before main.
// engine::Templates therefore has to be usable that early, and the builders must not be run from
// here.
struct Registration {
  Registration() {
    for (int skin = 2001; skin <= 2004; ++skin) RegisterSkin(skin);
    engine::Templates::Register("Prefab/Sliders/CoinSlider", [](Transform* parent) {
      SkinArt::RegisterShared();
      return BuildCoin(parent);
    });
    engine::Templates::Register("Prefab/Sliders/104", [](Transform* parent) {
      SkinArt::RegisterShared();
      return BuildBonus(parent);
    });
  }
};
// Nothing refers to this object by name; it exists for its constructor, so the templates are known
// just when this source is linked into the program.
const Registration kRegistration;

}  // namespace
