/*
 * Forwards requests from the home screen to the live room view. Each function fetches the room
 * anew and tests it and the part it needs, so no pointer is kept between calls. Furniture is
 * addressed by id: its config row gives position keys, and KeyTarget turns a key into a room
 * object.
 */
#include "View/Main/RoomCalls.h"

#include <string>

#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Role/RoleMove.h"
#include "View/Room/RobotSwap.h"
#include "View/Room/RoomDrag.h"
#include "View/Room/RoomView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/ui/image.h"

namespace {

// The first position key of a furniture piece; empty when it has none.
std::string FirstKey(const FurnitureConfig& row) {
  // Keys are separated by semicolons, so "a;b" gives "a".
  std::vector<std::string> keys = NumParse::Split(row.skin_pos, ';', true);
  return keys.empty() ? std::string() : keys[0];
}

// The room's object of a position key: its image, else the parent of the piece's own template.
engine::RectTransform* KeyTarget(RoomView* room, const FurnitureConfig& row, const std::string& key) {
  // A piece without a prefab is drawn by its image, so that is tried first. A piece with one
  // prefers the template's parent and falls back to the image.
  if (row.prefab.empty()) {
    auto it = room->allSkinImage.find(key);
    if (it != room->allSkinImage.end() && it->second) return it->second->gameObject()->rectTransform();
  }
  auto p = room->allSkinPrefabParent.find(key);
  if (p != room->allSkinPrefabParent.end() && p->second) return p->second.Get();
  auto it = room->allSkinImage.find(key);
  return it != room->allSkinImage.end() && it->second ? it->second->gameObject()->rectTransform() : nullptr;
}

}  // namespace

namespace RoomCalls {

void SetInputDrag(bool on) {
  RoomView* room = RoomView::Instance();
  // RoomDrag::Instance is used only when there is no room view. A room without a drag component
  // gets no fallback.
  if (RoomDrag* drag = room ? room->roomDrag.Get() : RoomDrag::Instance) drag->SetInputDrag(on);
}

void RecomputeInputDrag() {
  if (RoomView* room = RoomView::Instance()) room->SetInputDrag();
}

void PauseRole() {
  if (RoomView* room = RoomView::Instance()) room->RolePauseMove();
}

void PlayRole() {
  RoomView* room = RoomView::Instance();
  if (RoleMove* walk = room ? room->GetRoleMove() : nullptr) walk->Play();
}

void DragToCenter(engine::RectTransform* target) {
  if (RoomView* room = RoomView::Instance(); room && target) room->DragToCenter(target);
}

void FocusingRole(std::function<void()> then) {
  if (RoomView* room = RoomView::Instance()) {
    room->FocusingRole(std::move(then));
  } else if (then) {
    then();
  }
}

engine::RectTransform* FurnitureTarget(int furnitureId) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(furnitureId);
  RoomView* room = RoomView::Instance();
  if (!row || !room) return nullptr;
  std::string key = FirstKey(*row);
  // Only the first key counts here, whereas ShowFurniture handles every position of the piece.
  return key.empty() ? nullptr : KeyTarget(room, *row, key);
}

engine::RectTransform* RoleTarget() {
  RoomView* room = RoomView::Instance();
  return room ? room->roleParent.Get() : nullptr;
}

void ShowFurniture(int furnitureId) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(furnitureId);
  RoomView* room = RoomView::Instance();
  if (!row || !room) return;
  for (const std::string& key : NumParse::Split(row->skin_pos, ';', true))
    if (engine::RectTransform* t = KeyTarget(room, *row, key)) t->gameObject()->SetActive(true);
  // The dirt is handled after the objects are switched on, so a piece with no dirt is still shown
  // by the time this returns early.
  auto dirt = room->dirtyObjs.find(furnitureId);
  if (row->dirty.empty() || dirt == room->dirtyObjs.end()) return;
  for (auto& obj : dirt->second)
    if (obj) engine::Destroy(obj.Get());
  // Dropping the entry keeps destroyed objects out of the map, and a second call for the same
  // piece finds no dirt to remove.
  room->dirtyObjs.erase(dirt);
}

void RestartRobot() {
  RoomView* room = RoomView::Instance();
  if (RobotSwap* robot = room ? room->robotSwap.Get() : nullptr) robot->SwapRestart();
}

void PauseRobot() {
  RoomView* room = RoomView::Instance();
  if (RobotSwap* robot = room ? room->robotSwap.Get() : nullptr) robot->Pause();
}

std::function<void()> ResumeFromBubble() {
  RoomView* room = RoomView::Instance();
  // Callers must test the result, because calling an empty std::function throws.
  if (!room) return nullptr;
  room->RecordSelectBubblePos();
  // The room is looked up again when the callback runs, as the one that recorded the position may
  // be gone by then.
  return [] {
    if (RoomView* r = RoomView::Instance()) r->ResumeRoleAndRoomPosBySelectBubble();
  };
}

engine::SkeletonGraphic* RoleSkeleton() {
  RoomView* room = RoomView::Instance();
  return room ? room->skeletonAnimation.Get() : nullptr;
}

}  // namespace RoomCalls
