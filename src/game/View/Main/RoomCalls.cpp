#include "View/Main/RoomCalls.h"

#include <string>

#include "Config/FurnitureConfig.h"
#include "Config/NumParse.h"
#include "Main/UIView.h"
#include "Main/ViewManager.h"
#include "Main/ViewType.h"
#include "View/Room/IRoomView.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace {

engine::Transform* RoomRoot() {
  UIView* room = ViewManager::GetView(ViewType::RoomView);
  return room ? room->transform() : nullptr;
}

// The first descendant whose name starts with `prefix`.
engine::Transform* FindPrefix(engine::Transform* t, const std::string& prefix) {
  if (!t) return nullptr;
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->gameObject()->name().rfind(prefix, 0) == 0) return c;
    if (engine::Transform* found = FindPrefix(c, prefix)) return found;
  }
  return nullptr;
}

}  // namespace

namespace RoomCalls {

void SetInputDrag(bool) {}

void RecomputeInputDrag() {}

void PauseRole() {
  if (IRoomView* room = LiveRoomView()) room->RolePauseMove();
}

void PlayRole() {}

void DragToCenter(engine::RectTransform*) {}

engine::RectTransform* FurnitureTarget(int furnitureId) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(furnitureId);
  engine::Transform* root = RoomRoot();
  if (!row || !root) return nullptr;
  std::vector<std::string> keys = NumParse::Split(row->skin_pos, ';', true);
  if (keys.empty()) return nullptr;
  engine::Transform* t = FindPrefix(root, "pos_" + keys[0] + "_");
  if (!t) t = FindPrefix(root, "prefab_" + keys[0] + "_");
  return t ? t->gameObject()->rectTransform() : nullptr;
}

engine::RectTransform* RoleTarget() {
  engine::Transform* root = RoomRoot();
  engine::Transform* t = root ? root->Find("RoleSkin") : nullptr;
  return t ? t->gameObject()->rectTransform() : nullptr;
}

void ShowFurniture(int furnitureId) {
  const FurnitureConfig* row = FurnitureConfig::GetConfig(furnitureId);
  engine::Transform* root = RoomRoot();
  if (!row || !root) return;
  for (const std::string& key : NumParse::Split(row->skin_pos, ';', true)) {
    if (engine::Transform* image = FindPrefix(root, "pos_" + key + "_")) {
      image->gameObject()->SetActive(true);
    } else if (engine::Transform* parent = FindPrefix(root, "prefab_" + key + "_")) {
      parent->gameObject()->SetActive(true);
    }
  }
  for (const std::string& dirt : row->dirty)
    while (engine::Transform* t = FindPrefix(root, dirt)) {
      t->gameObject()->SetActive(false);
      t->SetParent(nullptr);
      engine::Destroy(t->gameObject());
    }
}

void RestartRobot() {}

std::function<void()> ResumeFromBubble() { return nullptr; }

engine::SkeletonGraphic* RoleSkeleton() {
  engine::Transform* root = RoomRoot();
  engine::Transform* role = root ? root->Find("RoleSkin/role") : nullptr;
  return role ? role->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
}

}  // namespace RoomCalls
