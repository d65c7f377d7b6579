// Templates of the room view and of the three rooms: walls, floors, furniture positions named by
// their keys ("pos_<key>_<label>", "prefab_<key>_<label>"), the dirt of each piece with its trash,
// the model pieces in their variants, the clothing bubble anchor and the sweep's dust effect.
#include <vector>

#include "Main/ViewKit.h"
#include "Main/ViewSetting.h"
#include "Role/RoleArt.h"
#include "Tool/UIButton.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomArt.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomView.h"
#include "engine/anim/particle_system.h"
#include "engine/core/templates.h"
#include "engine/render/sprite_registry.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using engine::Vector2;
using ViewKit::Node;

constexpr Vector2 kCentre{0.5f, 0.5f};
// Positions count from the middle of the room: x runs from -500 to 500, y from -850 to 850.
constexpr Vector2 kRoomSize{1000, 1700};

// Registers the art before each lookup because a template can be built before RoomView::OnInit has
// done so; BuildRoomView itself asks for the broom first. Registration therefore has to tolerate
// being repeated.
std::shared_ptr<engine::Sprite> Art(const std::string& path) {
  RoomArt::Register();
  return engine::SpriteRegistry::Current().Find(path);
}

// An image piece of the room; its sprite comes from the table when the room is drawn.
Image* Piece(Transform* parent, const std::string& key, const std::string& label, Vector2 pos, Vector2 size,
             bool tappable, float scaleX = 1) {
  // RoomView::OnClickFurniture splits such a name at "_" and takes the second part as the key, so
  // "pos_4_落地灯" gives "4" and a key must not hold an underscore.
  GameObject* go = Node(parent, "pos_" + key + "_" + label, kCentre, pos, size);
  go->transform()->set_localScale({scaleX, 1, 1});
  auto* image = go->AddComponent<Image>();
  image->raycastTarget = tappable;
  if (tappable) go->AddComponent<UIButton>();
  return image;
}

// An empty node with neither image nor button; BuildModel supplies the picture.
GameObject* ModelParent(Transform* parent, const std::string& key, const std::string& label, Vector2 pos,
                        Vector2 size) {
  return Node(parent, "prefab_" + key + "_" + label, kCentre, pos, size);
}

Image* Deco(Transform* parent, const std::string& name, const std::string& sprite, Vector2 pos) {
  GameObject* go = Node(parent, name, kCentre, pos, {10, 10});
  auto* image = go->AddComponent<Image>();
  image->raycastTarget = false;
  image->set_sprite(Art(RoomArt::PartPath("RoomDeco", sprite)));
  // Needs the sprite set first; the 10 by 10 given to Node is only a placeholder.
  image->SetNativeSize();
  return image;
}

GameObject* Container(Transform* parent, const std::string& name, Vector2 pos = {0, 0}, Vector2 size = kRoomSize) {
  return Node(parent, name, kCentre, pos, size);
}

GameObject* RoomRoot(Transform* parent, int chapter, Color outside) {
  GameObject* room = Node(parent, "FurnitureChapter" + std::to_string(chapter), kCentre, {0, 0}, kRoomSize);
  auto* back = room->AddComponent<Image>();
  back->set_color(outside);
  back->raycastTarget = false;
  return room;
}

// At 1050 high around -325 it covers y from -850 to 200 and meets the wallpaper, which runs from
// 200 to 850. Tiling repeats the sprite instead of stretching it over that area.
Image* Floor(Transform* room, const std::string& key, const std::string& label) {
  Image* floor = Piece(room, key, label, {0, -325}, {1000, 1050}, false);
  floor->set_type(Image::Type::Tiled);
  return floor;
}

// ---- the three rooms ----

GameObject* BuildRoom101(Transform* parent) {
  GameObject* room = RoomRoot(parent, 101, Color::Hex(0x3B2F2A));
  Transform* r = room->transform();
  Transform* wall = Container(r, "墙")->transform();
  Piece(wall, "1", "墙纸左下", {-250, 525}, {500, 650}, false);
  Piece(wall, "101", "墙纸右下", {250, 525}, {500, 650}, false, -1);
  Piece(wall, "200", "墙面腰线", {0, 270}, {1000, 140}, false);
  Piece(wall, "201", "地板踢脚线", {0, 196}, {1000, 24}, false);
  Deco(wall, "窗户", "窗户", {320, 600});
  Floor(r, "2", "地板");
  // Dirt is placed under this node by its name, the second part of a dirt entry. Its position
  // after the floor and before the pieces keeps dirt on the floor but behind the furniture.
  Container(r, "Dirty");
  Piece(r, "6", "地毯", {70, -150}, {460, 190}, true);
  Piece(r, "9", "挂画", {-150, 590}, {200, 150}, true);
  Piece(r, "3", "沙发", {-150, 250}, {380, 190}, true);
  // Has to follow the sofa, whose rectangle (x from -340 to 40, y from 155 to 345) contains it;
  // created earlier, it would be covered.
  Piece(r, "8", "抱枕", {-250, 262}, {90, 70}, true);
  Piece(r, "4", "落地灯", {125, 330}, {90, 360}, true);
  ModelParent(r, "5", "茶几", {60, -110}, {260, 190});
  Deco(r, "绿植", "绿植", {420, 250});
  return room;
}

GameObject* BuildRoom102(Transform* parent) {
  GameObject* room = RoomRoot(parent, 102, Color::Hex(0x2E2A3B));
  Transform* r = room->transform();
  Transform* wall = Container(r, "墙")->transform();
  // The two halves are 500 wide around -250 and 250, so they meet at x = 0; the right one is
  // mirrored by its scale of -1.
  Piece(wall, "1", "墙纸左", {-250, 525}, {500, 650}, false);
  Piece(wall, "11", "墙纸右", {250, 525}, {500, 650}, false, -1);
  Piece(wall, "7", "窗帘", {-120, 570}, {320, 330}, true);
  Floor(r, "2", "地板");
  Container(r, "Dirty");
  Piece(r, "4", "书架", {330, 380}, {180, 380}, true);
  ModelParent(r, "3", "床", {-260, 110}, {420, 260});
  Piece(r, "8", "盆栽", {160, 240}, {110, 170}, true);
  ModelParent(r, "5", "钢琴", {180, -170}, {300, 300});
  Deco(r, "吊灯", "吊灯", {0, 790});
  return room;
}

GameObject* BuildRoom103(Transform* parent) {
  GameObject* room = RoomRoot(parent, 103, Color::Hex(0x1F1B2E));
  Transform* r = room->transform();
  Transform* wall = Container(r, "墙")->transform();
  Piece(wall, "1", "墙面", {0, 525}, {1000, 650}, false);
  Piece(wall, "6", "二楼图案", {0, 620}, {900, 150}, true);
  Deco(wall, "吊灯", "吊灯", {-250, 780});
  Floor(r, "2", "地砖");
  Container(r, "Dirty");
  Transform* door = Container(r, "门区", {330, 180}, {200, 10})->transform();
  Image* doorImage = Piece(door, "10", "门", {0, 138.2f}, {180, 300}, true);
  // Ties the door to the bottom edge of its area, so its height of 138.2 counts from there and not
  // from the area's middle.
  doorImage->rectTransform()->set_anchorMin({0.5f, 0});
  doorImage->rectTransform()->set_anchorMax({0.5f, 0});
  // Bar and chair move together with this area: the chair's offset of (-38.8, -83.7) puts it at
  // (-338.8, -53.7) in the room.
  Transform* bar = Container(r, "吧台区", {-300, 30}, {400, 10})->transform();
  Piece(bar, "12", "吧台", {52.4f, 110.3f}, {380, 200}, true);
  Piece(bar, "16", "椅子", {-38.8f, -83.7f}, {80, 130}, true);
  ModelParent(r, "5", "舞台", {120, -330}, {440, 300});
  // The robot's shadow carries the three robots; it shuttles across the floor.
  Image* robot = Piece(r, "13", "机器人", {173.4f, -49.1f}, {130, 36}, true);
  const char* names[] = {"坦克", "瓢虫", "飞船"};
  for (int i = 0; i < 3; ++i) {
    GameObject* bot = Node(robot->transform(), names[i], {0.5f, 0.5f}, {0, 6}, {120, 120});
    // With the pivot at the bottom, a robot stands on the shadow instead of being centred over it.
    bot->rectTransform()->set_pivot({0.5f, 0});
    auto* skeleton = bot->AddComponent<engine::SkeletonGraphic>();
    skeleton->raycastTarget = false;
    skeleton->Initialize(RoleArt::Robot(i + 1));
  }
  // Added once the three robots hang under the shadow. RoomView::OnClickFurniture pauses the swap
  // by the exact name "pos_13_机器人", so a change of key or label has to be made there too.
  robot->gameObject()->AddComponent<RobotSwap>();
  return room;
}

// ---- dirt ----

struct Bit {
  const char* name;
  const char* sprite;
  Vector2 pos;
};
struct DirtDef {
  const char* name;
  Vector2 pos;
  std::vector<Bit> bits;
};

// The list is static because registered builders keep references into it, so it must not change
// after registration. A name carries its own placement: "101_Dirty_沙发灰尘_3_0" goes under "Dirty" at
// sibling index 0, and the indices count up from 0 within each chapter.
const std::vector<DirtDef>& Dirt() {
  static const std::vector<DirtDef> dirt = {
      {"101_Dirty_沙发灰尘_3_0",
       {-150, 170},
       {{"灰尘", "灰尘", {0, 0}}, {"trash_纸团", "纸团", {-90, -30}}, {"trash_袜子", "袜子", {100, -40}}}},
      {"101_Dirty_墙角垃圾_3_1", {-420, 140}, {{"trash_纸箱", "纸箱", {0, 0}}, {"trash_瓶子", "瓶子", {65, -20}}}},
      {"101_Dirty_地板垃圾_5_2",
       {-40, -70},
       {{"污渍", "污渍", {0, 0}}, {"trash_易拉罐", "易拉罐", {-90, -10}}, {"trash_香蕉皮", "香蕉皮", {95, 12}}}},
      {"101_Dirty_蜘蛛网_4_3", {425, 775}, {{"蜘蛛网", "蜘蛛网", {0, 0}}}},
      {"101_Dirty_地板污渍_2_4",
       {200, -340},
       {{"污渍", "污渍", {0, 0}}, {"灰尘", "灰尘", {-180, 50}}, {"trash_纸团", "纸团", {70, 30}}}},
      {"102_Dirty_床边垃圾_3_0",
       {-240, -40},
       {{"灰尘", "灰尘", {0, 10}}, {"trash_袜子", "袜子", {-70, 0}}, {"trash_纸团", "纸团", {60, -20}}}},
      {"102_Dirty_书架灰尘_4_1", {330, 300}, {{"灰尘", "灰尘", {0, 0}}, {"蜘蛛网", "蜘蛛网", {90, 440}}}},
      {"102_Dirty_地板垃圾_5_2",
       {160, -330},
       {{"污渍", "污渍", {0, 0}}, {"trash_易拉罐", "易拉罐", {-60, 0}}, {"trash_瓶子", "瓶子", {50, 10}}}},
      {"102_Dirty_地板污渍_2_3", {-200, -420}, {{"污渍", "污渍", {0, 0}}, {"trash_香蕉皮", "香蕉皮", {90, 20}}}},
      {"103_Dirty_一楼地板_2_0",
       {0, -220},
       {{"渐变遮罩", "渐变遮罩", {0, 0}},
        {"污渍", "污渍", {-200, 0}},
        {"灰尘", "灰尘", {180, 40}},
        {"trash_纸团", "纸团", {0, 60}}}},
      {"103_Dirty_吧台垃圾_12_1",
       {-300, -10},
       {{"污渍", "污渍", {0, 0}}, {"trash_瓶子", "瓶子", {-70, 0}}, {"trash_易拉罐", "易拉罐", {50, -10}}}},
      {"103_Dirty_门口落叶_10_2",
       {330, 160},
       {{"trash_落叶", "落叶", {-50, 0}}, {"trash_落叶2", "落叶", {10, -14}}, {"trash_落叶3", "落叶", {55, 8}}}},
      {"103_Dirty_舞台垃圾_5_3", {120, -250}, {{"灰尘", "灰尘", {60, -10}}, {"trash_纸箱", "纸箱", {-90, 0}}}},
  };
  return dirt;
}

// Bits are offsets from the dirt's own position: the paper ball of "101_Dirty_沙发灰尘_3_0" lands at
// (-150, 170) + (-90, -30) = (-240, 140).
GameObject* BuildDirt(Transform* parent, const DirtDef& d) {
  GameObject* root = Node(parent, d.name, kCentre, d.pos, {10, 10});
  for (const Bit& b : d.bits) {
    GameObject* go = Node(root->transform(), b.name, kCentre, b.pos, {10, 10});
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    image->set_sprite(Art(RoomArt::PartPath("RoomDirt", b.sprite)));
    image->SetNativeSize();
    // Has to come after SetNativeSize, which would undo it. The std::string makes this a
    // comparison of text; == on two char pointers would compare addresses.
    if (std::string(b.name) == "渐变遮罩") go->rectTransform()->set_sizeDelta({1000, 260});
  }
  return root;
}

// ---- model pieces ----

struct ModelPart {
  const char* sprite;  // RoomModel sprite without the variant
  Vector2 pos;
};
struct ModelDef {
  int chapter;
  const char* prefab;
  std::vector<ModelPart> parts;
};

const std::vector<ModelDef>& Models() {
  static const std::vector<ModelDef> models = {
      {101, "茶几", {{"茶几", {0, 0}}, {"花瓶", {50, 90}}}},
      {102, "床", {{"床架", {0, 0}}, {"被子", {60, -5}}}},
      {102, "钢琴", {{"钢琴", {0, 40}}, {"琴凳", {0, -110}}}},
      {103, "舞台", {{"舞台", {0, 0}}, {"舞台灯", {-170, 140}}, {"舞台灯", {170, 140}}}},
  };
  return models;
}

// The variant is appended to the root's name and to each sprite: 床 with variant 2 becomes 床2,
// drawn from 床架2 and 被子2.
GameObject* BuildModel(Transform* parent, const ModelDef& m, int variant) {
  GameObject* root = Node(parent, std::string(m.prefab) + std::to_string(variant), kCentre, {0, 0}, {10, 10});
  int i = 0;
  for (const ModelPart& p : m.parts) {
    // Numbered names keep the parts apart where two share a sprite, as the stage lamps do.
    GameObject* go = Node(root->transform(), "part" + std::to_string(i++), kCentre, p.pos, {10, 10});
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    image->set_sprite(Art(RoomArt::PartPath("RoomModel", p.sprite + std::to_string(variant))));
    image->SetNativeSize();
  }
  return root;
}

// ---- the view ----

GameObject* BuildRoomView(Transform* parent) {
  GameObject* root = ViewKit::ViewRoot(parent, "RoomView", 1);
  root->GetComponent<ViewSetting>()->openSoundName = SoundEffectName::不播放;
  auto* bg = ViewKit::Stretch(GameObject::Create("bg", root->transform()));
  auto* bgImage = bg->AddComponent<Image>();
  bgImage->set_color(Color::Hex(0x2A2320));
  bgImage->raycastTarget = false;
  // RoomView::OnInit finds "RoleSkin/role", "RoleSkin/left", "RoleSkin/right" and "Broom" by these
  // names. A renamed node gives it a null handle and the features built on it are skipped
  // silently.
  GameObject* skin = Node(root->transform(), "RoleSkin", kCentre, {0, 0}, kRoomSize);
  GameObject* role = Node(skin->transform(), "role", kCentre, {0, 0}, {130, 240});
  role->rectTransform()->set_pivot({0.5f, 0});
  // Invisible, but it gives the button an area to hit. The node must have no children here, since
  // RoomView::Character takes its first child as the character.
  auto* hit = role->AddComponent<Image>();
  hit->set_color({1, 1, 1, 0});
  role->AddComponent<UIButton>();
  for (const char* side : {"left", "right"}) {
    bool left = side[0] == 'l';
    GameObject* anchors = Node(skin->transform(), side, kCentre, {left ? -150.f : 150.f, 160}, {110, 330});
    // Stacks the ClothBubblePos nodes that RoomView::CreateCharacter adds. Three of them take 3 *
    // 96 + 2 * 14 = 316 of the 330 height; a fourth would need 426.
    auto* column = anchors->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 14;
    column->childAlignment = engine::TextAnchor::MiddleCenter;
  }
  GameObject* broom = Node(root->transform(), "Broom", kCentre, {0, -50}, {120, 260});
  auto* broomImage = broom->AddComponent<Image>();
  broomImage->set_sprite(Art(RoomArt::PartPath("RoomDeco", "扫帚")));
  broomImage->raycastTarget = false;
  // Goes on before RoomView, whose OnInit looks for a RoomDrag on the same object.
  root->AddComponent<RoomDrag>();
  root->AddComponent<RoomView>();
  return root;
}

GameObject* BuildBubblePos(Transform* parent) {
  GameObject* go = Node(parent, "ClothBubblePos", kCentre, {0, 0}, {96, 96});
  // Gives the column's layout group the height to reserve for this node.
  go->AddComponent<engine::LayoutElement>()->preferredHeight_ = 96;
  return go;
}

GameObject* BuildSweepEffect(Transform* parent) {
  GameObject* go = Node(parent, "11扫帚_房间整体", kCentre, {0, -60}, {10, 10});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.loop = true;
  ps->main.duration = 0.5f;
  // The code that creates the effect has to start it.
  ps->main.playOnAwake = false;
  ps->main.startLifetime = engine::MinMaxCurve(0.6f, 1.1f);
  ps->main.startSpeed = engine::MinMaxCurve(60, 160);
  ps->main.startSize = engine::MinMaxCurve(14, 30);
  ps->main.startColor = Color(1, 0.97f, 0.85f, 0.9f);
  // With lifetimes of 0.6 to 1.1 seconds, roughly 24 to 44 particles are alive at once.
  ps->emission.rateOverTime = 40;
  ps->shape.angle = 70;
  ps->shape.radius = 220;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.start = Color(1, 1, 1, 1);
  ps->colorOverLifetime.end = Color(1, 1, 1, 0);
  ps->renderer.sprite = RoomArt::PartPath("RoomDeco", "闪光");
  return go;
}

// The constructor runs during static initialization and only records builders; nodes and sprites
// are made when a template is instantiated.
struct Registrations {
  Registrations() {
    engine::Templates::Register(RoomView::kPath, &BuildRoomView);
    engine::Templates::Register(RoomView::RoomTemplatePath(101), &BuildRoom101);
    engine::Templates::Register(RoomView::RoomTemplatePath(102), &BuildRoom102);
    engine::Templates::Register(RoomView::RoomTemplatePath(103), &BuildRoom103);
    engine::Templates::Register("Prefab/View/Room/ClothBubblePos", &BuildBubblePos);
    engine::Templates::Register("Prefab/Effect/11扫帚_房间整体", &BuildSweepEffect);
    for (const DirtDef& d : Dirt()) {
      // The first three characters are the chapter, "103_Dirty_..." giving 103. A name without
      // digits there would make stoi throw during start-up.
      int chapter = std::stoi(std::string(d.name).substr(0, 3));
      // d refers to an element of the static list, not to a loop copy, so the stored builder stays
      // valid.
      engine::Templates::Register(RoomView::DirtPath(chapter, d.name), [&d](Transform* p) { return BuildDirt(p, d); });
    }
    // Registers one template per model and variant, twelve in all. v is captured by value because
    // it ends with the loop.
    for (const ModelDef& m : Models())
      for (int v = 1; v <= 3; ++v)
        engine::Templates::Register(RoomView::ModelPath(m.chapter, m.prefab + std::to_string(v)),
                                    [&m, v](Transform* p) { return BuildModel(p, m, v); });
  }
};
const Registrations kRegistrations;

}  // namespace
