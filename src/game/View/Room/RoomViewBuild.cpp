// Building the room of the shown chapter and redrawing its pieces.
#include <cmath>

#include "Base/AssetManager.h"
#include "Base/CurveManager.h"
#include "Config/ClothingConfig.h"
#include "Config/FurnitureConfig.h"
#include "Config/MainTaskConfig.h"
#include "Config/NumParse.h"
#include "Event/EventManager.h"
#include "Extend/RigExtensions.h"
#include "Role/RoleArt.h"
#include "Role/RoleMove.h"
#include "Tool/UIButton.h"
#include "View/MainTask/MainTask.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomArt.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomManager.h"
#include "View/Room/RoomRows.h"
#include "View/Room/RoomView.h"
#include "engine/core/game_object.h"
#include "engine/device/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/secure_prefs.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tweens.h"

using engine::PlayerPrefs;

namespace {

// Builds the room of the shown chapter and redraws its pieces. FindAllSkin is the way in: it
// matches the character to the chapter RoomManager shows, then either pops in the piece in
// RefreshFurnitureID or, after a chapter change, runs BuildRoom. There InstantiateRoom swaps the
// template and ScanRoom indexes its objects by the key in their names, which has to happen before
// RefreshRoom draws the saved variants through those maps. SwitchFurniture and ScaleFurniture look
// up single pieces in the same maps, so these must be refilled whenever the room object is
// replaced.
std::string C(int chapter) { return std::to_string(chapter); }

// BuildRoom asks only for chapters 101 to 103, so the default is the place for 103.
engine::Vector2 FixedRolePos(int chapter) {
  switch (chapter) {
    case 101:
      return {59, 99};
    case 102:
      return {180, 56};
    default:
      return {259, 32};
  }
}

}  // namespace

// The path form and the loader go together: 101 has no extension and goes through
// InstPrefabResources, another chapter such as 102 gives
// "Chapter102/Prefabs/FurnitureChapter102.prefab" for InstPrefab. InstantiateRoom makes the same
// test on the chapter, so change both together.
std::string RoomView::RoomTemplatePath(int chapter) {
  return chapter == 101 ? "Prefab/View/Room/FurnitureChapter" + C(chapter)
                        : "Chapter" + C(chapter) + "/Prefabs/FurnitureChapter" + C(chapter) + ".prefab";
}

// The variant follows the icon name with no separator: icon "a_" in variant 2 of chapter 102 gives
// "Chapter102/Atlas/Furniture102.spriteatlas[a_2]".
std::string RoomView::ImageSpritePath(int chapter, const std::string& icon, int variant) {
  return chapter == 101
             ? "Furniture" + C(chapter) + "/" + icon + C(variant)
             : "Chapter" + C(chapter) + "/Atlas/Furniture" + C(chapter) + ".spriteatlas[" + icon + C(variant) + "]";
}

// objectName must already end in the variant number. Unlike the template and the dirt, models go
// through InstPrefab in chapter 101 too, hence the extension in both forms.
std::string RoomView::ModelPath(int chapter, const std::string& objectName) {
  return chapter == 101
             ? "Room/Furniture" + C(chapter) + "/" + objectName + ".prefab"
             : "Chapter" + C(chapter) + "/Prefabs/Furniture" + C(chapter) + "Prefab/" + objectName + ".prefab";
}

std::string RoomView::DirtPath(int chapter, const std::string& dirtName) {
  return chapter == 101 ? "Prefab/View/Room/DirtyPrefab/" + dirtName
                        : "Chapter" + C(chapter) + "/Prefabs/" + dirtName + ".prefab";
}

std::string RoomView::CharacterTemplatePath(int chapter) { return RoleArt::CharacterTemplate(chapter); }

std::shared_ptr<engine::Sprite> RoomView::LoadSprite(int chapter, const std::string& icon, int variant) {
  std::string path = ImageSpritePath(chapter, icon, variant);
  return chapter == 101 ? AssetManager::LoadSpriteResourcesByAtlas(path) : AssetManager::LoadSprite(path);
}

// The icon and skin_pos columns are parallel lists: the icon at keyIndex belongs to the key at
// keyIndex. A row with fewer icons than keys yields null for the surplus keys, and callers then
// set an empty sprite.
std::shared_ptr<engine::Sprite> RoomView::LoadPieceSprite(const FurnitureConfig& row, size_t keyIndex, int v) const {
  auto icons = NumParse::Split(row.icon, ';', true);
  if (keyIndex >= icons.size()) return nullptr;
  return LoadSprite(shownChapter, icons[keyIndex], v);
}

void RoomView::PopIn(engine::Transform* t) {
  if (!t) return;
  // The piece starts from nothing and ends at scale 1 on each axis, whatever scale it had before.
  t->set_localScale({0, 0, 0});
  engine::Tween tw = engine::TweenScale(t, 1.f, FurnitureScaleTime);
  if (CurvePtr curve = CurveManager::GetCurve("furnitureCurve")) tw.SetEase(curve);
}

void RoomView::FindAllSkin() {
  RoomManager* rooms = RoomManager::inst;
  engine::RectTransform* anchor = rolerigParent.Get();
  if (!rooms || !anchor) return;
  // The first child of the anchor is taken as the character, and it counts as current when its
  // object name contains the chapter number. The instance's name therefore has to carry that
  // number, or it is rebuilt on every call.
  if (anchor->childCount() == 0) {
    CreateCharacter();
  } else if (anchor->GetChild(0)->gameObject()->name().find(C(rooms->shownChapter)) == std::string::npos) {
    // The walk is stopped while the character it moves still exists.
    if (RoleMove* walk = anchor->gameObject()->GetComponent<RoleMove>()) walk->Stop();
    engine::DestroyImmediate(anchor->GetChild(0)->gameObject());
    CreateCharacter();
  }
  if (shownChapter == rooms->shownChapter) {
    // -1 means no piece is waiting for its entrance, and the room stays as it was drawn.
    if (RefreshFurnitureID == -1) return;
    const FurnitureConfig* row = FurnitureConfig::GetConfig(RefreshFurnitureID);
    if (!row) return;
    if (NumParse::IsBlank(row->prefab)) {
      for (const std::string& key : NumParse::Split(row->skin_pos, ';', true)) {
        auto it = allSkinImage.find(key);
        engine::Image* image = it == allSkinImage.end() ? nullptr : it->second.Get();
        // Surfaces are recognised by the sprite's name here, not the object's. They are left out
        // because a wall or floor growing from zero would bare the background.
        if (image && image->sprite() && !IsSurface(image->sprite()->name)) PopIn(image->transform());
      }
    } else {
      // Models are stored under prefab name plus variant, so "x" in variant 2 is looked up as
      // "x2". The lookup finds it only if that variant has been instantiated in this room.
      std::string n = row->prefab + C(rooms->GetFurnitureIndex(row->id, true));
      auto it = skinObjs.find(n);
      if (it != skinObjs.end() && it->second && !IsSurface(n)) PopIn(it->second->transform());
    }
    return;
  }
  // shownChapter starts at 0, so the first call for a real chapter gets here too.
  BuildRoom();
}

// Also used by the chapter-end replay, which needs an untouched template. The maps point into the
// old room, so they are emptied even when the new one fails to load; lookups then find nothing and
// the drawing code skips its pieces.
void RoomView::InstantiateRoom() {
  if (engine::RectTransform* old = roomRoot.Get()) engine::DestroyImmediate(old->gameObject());
  std::string path = RoomTemplatePath(shownChapter);
  engine::GameObject* room = shownChapter == 101 ? AssetManager::InstPrefabResources(path, transform())
                                                 : AssetManager::InstPrefab(path, transform());
  roomRoot = room ? room->rectTransform() : nullptr;
  robotSwap = nullptr;
  allSkinImage.clear();
  allSkinPrefabParent.clear();
  skinObjs.clear();
  allSkinID.clear();
  dirtyObjs.clear();
  trash_Objs.clear();
  if (!room) return;
  if (shownChapter == 103)
    if (engine::Transform* robot = room->transform()->Find("pos_13_机器人"))
      if (auto* swap = robot->gameObject()->GetComponent<RobotSwap>()) {
        // Init comes before the first drawing pass, which calls Swap on the robot through
        // ApplyImageSpecialCases.
        swap->Init();
        robotSwap = swap;
      }
  // Sibling order is draw order: the room lies above the view's first child and below the later
  // ones.
  room->transform()->SetSiblingIndex(1);
  if (RoomDrag* d = roomDrag.Get()) d->RefreshDragRoomObjs(room->rectTransform());
  ScanRoom(room->transform());
}

// Expects RoomManager::inst to be set, which FindAllSkin has checked.
void RoomView::BuildRoom() {
  shownChapter = RoomManager::inst->shownChapter;
  if (shownChapter >= 101 && shownChapter <= 103) {
    engine::Vector2 fixed = FixedRolePos(shownChapter);
    if (auto* anchor = rolerigParent.Get()) anchor->set_anchoredPosition(fixed);
    // The bubble anchors follow the character by the same shift. With role_parent_pos (200, 50) in
    // chapter 101 the offset is (141, -49), so the character moves by (-141, 49) and so do parentL
    // and parentR.
    roleOffset = {role_parent_pos.x - fixed.x, role_parent_pos.y - fixed.y};
    if (auto* l = parentL.Get()) l->set_anchoredPosition({left_pos.x - roleOffset.x, left_pos.y - roleOffset.y});
    if (auto* r = parentR.Get()) r->set_anchoredPosition({right_pos.x - roleOffset.x, right_pos.y - roleOffset.y});
  }
  InstantiateRoom();
  RefreshRoom();
  // Sent last, so listeners find the room drawn and the maps filled.
  EventManager::Dispatch("room_refresh_finish");
}

// Walks the tree depth first. The second part of a name is the key that skin_pos refers to:
// "pos_6_二楼图案" is stored under "6". If two objects share a key, the one visited later wins, and a
// "pos" object without an Image leaves a null entry, so readers test the pointer as well as the
// lookup.
void RoomView::ScanRoom(engine::Transform* node) {
  for (engine::Transform* child : node->children()) {
    const std::string& name = child->gameObject()->name();
    if (name.rfind("pos", 0) == 0) {
      auto parts = NumParse::Split(name, '_', false);
      if (parts.size() > 1) allSkinImage[parts[1]] = child->gameObject()->GetComponent<engine::Image>();
    } else if (name.rfind("prefab", 0) == 0) {
      auto parts = NumParse::Split(name, '_', false);
      if (parts.size() > 1) allSkinPrefabParent[parts[1]] = child->gameObject()->rectTransform();
    }
    if (auto* button = child->gameObject()->GetComponent<UIButton>()) {
      // The click comes long after this call, so the handler keeps its own copy of the name.
      std::string n = name;
      button->AddClick([this, n] { OnClickFurniture(n); });
    }
    ScanRoom(child);
  }
}

// Corrections that the table rows don't carry, matched by exact object name. switching is true
// from SwitchFurniture and false from RenderKey and the replay; the chair and the door are moved
// only when it is true. The sprite must be set before the call, because SetNativeSize measures it.
void RoomView::ApplyImageSpecialCases(engine::Image* image, int v, bool switching, bool select) {
  const std::string& name = image->gameObject()->name();
  engine::RectTransform* rect = image->rectTransform();
  if (shownChapter == 103) {
    if (name == "pos_6_二楼图案") {
      image->SetNativeSize();
    } else if (name == "pos_12_吧台") {
      rect->set_anchoredPosition(v == 1   ? engine::Vector2{52.4f, 110.3f}
                                 : v == 2 ? engine::Vector2{57.9f, 103.5f}
                                          : engine::Vector2{66, 113});
    } else if (name == "pos_13_机器人") {
      // A switch with select set hands the variant to SaveIndex; a plain redraw or a switch
      // without select goes to Swap.
      if (RobotSwap* robot = robotSwap.Get()) {
        if (switching && select)
          robot->SaveIndex(v);
        else
          robot->Swap(v);
      }
    } else if (switching && name == "pos_16_椅子") {
      rect->set_anchoredPosition(v == 3 ? engine::Vector2{-13.6f, -96.3f} : engine::Vector2{-38.8f, -83.7f});
    } else if (switching && name == "pos_10_门") {
      rect->set_anchoredPosition({rect->anchoredPosition().x, v == 1 ? 138.2f : v == 2 ? 144.5f : 146.2f});
    }
  } else if (shownChapter == 101 && name == "pos_2_地板") {
    image->set_pixelsPerUnitMultiplier(v == 1 ? 1.2f : 1.849f);
  }
}

// Draws one key of a row in variant v. A row with a blank prefab column recolours an Image of the
// template; otherwise the variant is a model under a "prefab" parent.
void RoomView::RenderKey(const FurnitureConfig& row, size_t keyIndex, int v, bool popIn) {
  auto keys = NumParse::Split(row.skin_pos, ';', true);
  if (keyIndex >= keys.size()) return;
  const std::string& key = keys[keyIndex];
  // A stored flag overrides the row's own default. For key "6" in chapter 102 the flag's name is
  // FurnitureState followed by "102_6".
  bool shown = PlayerPrefs::GetBool(std::string(RoomManager::FurnitureState) + C(shownChapter) + "_" + key, row.show);
  bool refreshing = popIn && row.id == RefreshFurnitureID;
  if (NumParse::IsBlank(row.prefab)) {
    auto it = allSkinImage.find(key);
    engine::Image* image = it == allSkinImage.end() ? nullptr : it->second.Get();
    if (!image) return;
    auto sprite = LoadPieceSprite(row, keyIndex, v);
    image->gameObject()->SetActive(shown);
    image->set_sprite(sprite);
    ApplyImageSpecialCases(image, v, false, false);
    // Surfaces keep the size laid out in the template, while other pieces take the size of their
    // new sprite, as variants can differ in size.
    if (sprite && !IsSurface(sprite->name)) {
      image->SetNativeSize();
      if (refreshing) PopIn(image->transform());
    }
    allSkinID[key] = row.id;
    return;
  }
  auto it = allSkinPrefabParent.find(key);
  engine::RectTransform* parent = it == allSkinPrefabParent.end() ? nullptr : it->second.Get();
  if (!parent) return;
  std::string n = row.prefab + C(v);
  // The variants of a piece share this parent, so they are switched off first and one is turned on
  // or loaded after. Models already made stay in skinObjs, and going back to one needs no new
  // instance.
  for (engine::Transform* child : parent->children()) child->gameObject()->SetActive(false);
  parent->gameObject()->SetActive(shown);
  auto obj = skinObjs.find(n);
  if (obj != skinObjs.end() && obj->second) {
    obj->second->SetActive(true);
    return;
  }
  std::string path = ModelPath(shownChapter, n);
  engine::GameObject* model = AssetManager::InstPrefab(path, parent);
  if (!model) return;
  skinObjs[n] = model;
  if (!IsSurface(n) && refreshing) PopIn(model->transform());
  allSkinID[key] = row.id;
}

// Can run repeatedly on the same room without doubling the dirt, since pieces in dirtyObjs are
// skipped. With replay set, trash appears even if the room was swept before.
void RoomView::PlaceDirt(const FurnitureConfig& row, bool replay) {
  bool swept = PlayerPrefs::GetBool("CleanRoom_" + C(shownChapter), false);
  auto& placed = dirtyObjs[row.id];
  std::string why;
  auto pieces = RoomRows::ReadFurniture(row, &why);
  // One unreadable entry costs the row its dirt, but the rest of the room is still drawn.
  if (!pieces) {
    engine::Log::Error("furniture row " + std::to_string(row.id) + " places no dirt: " + why);
    return;
  }
  for (const RoomRows::Dirt& d : pieces->dirt) {
    const std::string& dirt = d.name;
    // Matched by substring, so an instance whose name adds something to the dirt's name still
    // counts as placed.
    bool present = false;
    for (const auto& obj : placed)
      if (obj && obj->name().find(dirt) != std::string::npos) present = true;
    if (present) continue;
    engine::Transform* parent = roomRoot ? roomRoot->Find(d.parent) : nullptr;
    if (!parent) {
      engine::Log::Error("dirt " + dirt + " names no parent and place in the room");
      continue;
    }
    std::string path = DirtPath(shownChapter, dirt);
    engine::GameObject* obj =
        shownChapter == 101 ? AssetManager::InstPrefabResources(path, parent) : AssetManager::InstPrefab(path, parent);
    if (!obj) continue;
    for (engine::Transform* child : obj->transform()->children())
      if (child->gameObject()->name().rfind("trash_", 0) == 0)
        if (auto* image = child->gameObject()->GetComponent<engine::Image>()) {
          // The place in this list decides when the sweep reaches the piece, and the list's length
          // how long each piece takes.
          trash_Objs.emplace_back(image);
          if (swept && !replay) child->gameObject()->SetActive(false);
        }
    obj->transform()->SetSiblingIndex(d.sibling);
    placed.emplace_back(obj);
  }
}

void RoomView::RefreshRoom() {
  RoomManager* rooms = RoomManager::inst;
  if (!rooms) return;
  for (const FurnitureConfig* row : rooms->GetChapterFurniture()) {
    int v = rooms->GetFurnitureIndex(row->id, true);
    auto keys = NumParse::Split(row->skin_pos, ';', true);
    for (size_t k = 0; k < keys.size(); ++k) RenderKey(*row, k, v, true);
    // The row's last key stands for the whole row: with skin_pos "5;6" in chapter 102 the flag
    // ends in "Dirty102_6". A row without keys has no flag, and its dirt is placed.
    bool dirtGone = !keys.empty() && PlayerPrefs::GetBool(std::string(RoomManager::FurnitureState) + "Dirty" +
                                                              C(shownChapter) + "_" + keys.back(),
                                                          false);
    if (!dirtGone && !row->dirty.empty()) PlaceDirt(*row, false);
  }
  for (const ClothingConfig* cloth : rooms->GetChapterCloth())
    SwitchCloth(cloth->id, rooms->GetClothIndex(cloth->id, true));
  std::vector<int> done = MainTask::ParseProgress(engine::SecurePrefs::GetString(MainTask::ProgressKey(shownChapter)));
  // Unfinished tasks of type 4 change the character: anim_node "a;b" puts attachment b in slot a.
  // This follows the clothes so that the task has the last word on a slot both set.
  for (const MainTaskConfig& task : MainTaskConfig::GetAllConfigs()) {
    if (task.chapter != shownChapter || task.taskType != 4 || NumParse::IsBlank(task.anim_node)) continue;
    if (std::find(done.begin(), done.end(), task.id) != done.end()) continue;
    auto parts = NumParse::Split(task.anim_node, ';', false);
    if (parts.size() >= 2) RigExtensions::SetSlotAttachMent(skeletonAnimation.Get(), parts[0], parts[1]);
  }
}

// Shows a variant without reading the saved one. An image becomes visible whatever its stored flag
// says; for a model only the children are switched, and the parent's own activity stays as
// RenderKey left it.
void RoomView::SwitchFurniture(int id, int index, bool select) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(id);
  if (!row) return;
  auto keys = NumParse::Split(row->skin_pos, ';', true);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (NumParse::IsBlank(row->prefab)) {
      auto it = allSkinImage.find(keys[k]);
      engine::Image* image = it == allSkinImage.end() ? nullptr : it->second.Get();
      if (!image) continue;
      auto sprite = LoadPieceSprite(*row, k, index);
      image->gameObject()->SetActive(true);
      image->set_sprite(sprite);
      ApplyImageSpecialCases(image, index, true, select);
      if (sprite && !IsSurface(sprite->name)) image->SetNativeSize();
      continue;
    }
    auto it = allSkinPrefabParent.find(keys[k]);
    engine::RectTransform* parent = it == allSkinPrefabParent.end() ? nullptr : it->second.Get();
    if (!parent) continue;
    for (engine::Transform* child : parent->children()) child->gameObject()->SetActive(false);
    std::string n = row->prefab + C(index);
    auto obj = skinObjs.find(n);
    if (obj != skinObjs.end() && obj->second) {
      obj->second->SetActive(true);
    } else if (engine::GameObject* model = AssetManager::InstPrefab(ModelPath(shownChapter, n), parent)) {
      skinObjs[n] = model;
    }
  }
}

// Bounces the piece of the row's last key; the row's other images stay still. A model that was
// never instantiated in this variant is ignored.
void RoomView::ScaleFurniture(int id, int index) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(id);
  if (!row) return;
  auto keys = NumParse::Split(row->skin_pos, ';', true);
  if (keys.empty()) return;
  engine::Transform* piece = nullptr;
  if (NumParse::IsBlank(row->prefab)) {
    auto it = allSkinImage.find(keys.back());
    if (it != allSkinImage.end() && it->second) piece = it->second->transform();
  } else {
    auto it = skinObjs.find(row->prefab + C(index));
    if (it != skinObjs.end() && it->second) piece = it->second->transform();
  }
  if (!piece) return;
  engine::KillTweensOf(piece, true);  // a tap during the last one starts from the full size
  engine::Vector3 s = piece->localScale();
  // Scaling by a factor keeps a mirrored piece mirrored: (-1, 1, 1) dips to (-0.9, 0.9, 0.9) and
  // returns to (-1, 1, 1).
  piece->set_localScale({s.x * 0.9f, s.y * 0.9f, s.z * 0.9f});
  engine::Tween t = engine::TweenScale(piece, s, 0.4f);
  if (CurvePtr curve = CurveManager::GetCurve("clickUp")) t.SetEase(curve);
}
